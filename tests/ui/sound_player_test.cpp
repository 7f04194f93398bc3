#include "ui/sound_player.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace qinglan {
namespace {

// Without a file (or, on a test machine, without an output device) a sound
// is silent: false, and nothing breaks.
TEST(QtSoundPlayerSilence, MissingFileOrDeviceIsSilent) {
  QTemporaryDir dir;
  QtSoundPlayer sounds;
  EXPECT_FALSE(sounds.play(dir.filePath("资源/音效/强化_成功.mp3"), "成功", false));
  EXPECT_FALSE(sounds.play(dir.filePath("资源/音效/强化_失败.mp3"), "失败", true));
  EXPECT_FALSE(sounds.stop("损毁"));
}

}  // namespace
}  // namespace qinglan
