#include "support/recording_sound_player.h"

namespace qinglan::test {

bool RecordingSoundPlayer::play(const QString& file, const QString& alias, bool wait) {
  calls_.push_back({true, file, alias, wait});
  return true;
}

bool RecordingSoundPlayer::stop(const QString& alias) {
  calls_.push_back({false, {}, alias, false});
  return true;
}

}  // namespace qinglan::test
