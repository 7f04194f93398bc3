#pragma once
// A sound player that only writes down what it was asked to play and stop.

#include <QString>
#include <vector>

#include "ui/sound_player.h"

namespace qinglan::test {

class RecordingSoundPlayer final : public SoundPlayer {
 public:
  struct Call {
    bool play;  // false: stop
    QString file;
    QString alias;
    bool wait;
  };

  bool play(const QString& file, const QString& alias, bool wait) override;
  bool stop(const QString& alias) override;

  const std::vector<Call>& calls() const { return calls_; }

 private:
  std::vector<Call> calls_;
};

}  // namespace qinglan::test
