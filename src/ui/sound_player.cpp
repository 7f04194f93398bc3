#include "ui/sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace qinglan {

struct QtSoundPlayer::Channel {
  QAudioOutput output;
  QMediaPlayer player;
};

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer() = default;

bool QtSoundPlayer::stop(const QString& alias) {
  auto it = channels_.find(alias);
  if (it == channels_.end()) return false;
  it->second->player.stop();
  channels_.erase(it);
  return true;
}

bool QtSoundPlayer::play(const QString& file, const QString& alias, bool wait) {
  stop(alias);
  if (!QFileInfo(file).isFile() || QMediaDevices::audioOutputs().isEmpty()) return false;
  auto channel = std::make_unique<Channel>();
  channel->player.setAudioOutput(&channel->output);
  channel->player.setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
  if (channel->player.error() != QMediaPlayer::NoError) return false;
  QMediaPlayer& player = channel->player;
  channels_[alias] = std::move(channel);
  player.play();
  if (!wait) return player.error() == QMediaPlayer::NoError;

  QEventLoop loop;
  bool failed = false;
  connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) loop.quit();
    failed = failed || status == QMediaPlayer::InvalidMedia;
  });
  connect(&player, &QMediaPlayer::errorOccurred, &loop, [&] {
    failed = true;
    loop.quit();
  });
  connect(&player, &QObject::destroyed, &loop, &QEventLoop::quit);
  if (player.mediaStatus() != QMediaPlayer::EndOfMedia && player.error() == QMediaPlayer::NoError) loop.exec();
  return !failed;
}

}  // namespace qinglan
