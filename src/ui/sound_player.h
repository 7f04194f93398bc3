#pragma once
// Sounds by alias: playing under an alias first stops what that alias was
// playing. Silent (and false) without an output device or a readable file.

#include <QObject>
#include <QString>
#include <map>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace qinglan {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // wait: return only once the sound has ended.
  virtual bool play(const QString& file, const QString& alias, bool wait) = 0;
  virtual bool stop(const QString& alias) = 0;
};

// Qt Multimedia on the GStreamer backend (the program sets
// QT_MEDIA_BACKEND=gstreamer before the application object exists).
class QtSoundPlayer final : public QObject, public SoundPlayer {
  Q_OBJECT
 public:
  explicit QtSoundPlayer(QObject* parent = nullptr);
  ~QtSoundPlayer() override;

  bool play(const QString& file, const QString& alias, bool wait) override;
  bool stop(const QString& alias) override;

 private:
  struct Channel;
  std::map<QString, std::unique_ptr<Channel>> channels_;
};

}  // namespace qinglan
