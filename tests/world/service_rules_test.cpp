// The service window's rules that no window shows directly: the keepers'
// backdrops and the password's stars counted by character.

#include "world/service_rules.h"

#include <gtest/gtest.h>

namespace qinglan {
namespace {

TEST(ServiceRules, EachKeeperHasItsBackdropAndAnUnknownOneIsTheGuide) {
  EXPECT_EQ(keeperLayout("百晓通").backdrop, "百晓通_背景");
  EXPECT_EQ(keeperLayout("户部").backdrop, "户部_背景");
  EXPECT_EQ(keeperLayout("古墓").backdrop, "古墓_背景");
  EXPECT_EQ(keeperLayout("").panel, ServicePanel::Guide);
  EXPECT_EQ(keeperLayout("钱万宝").panel, ServicePanel::Guide);
}

TEST(ServiceRules, ThePasswordShowsOneStarPerCharacterNotPerByte) {
  EXPECT_EQ(passwordQuestion("密码"), "\n您将更改密码为：**\n修改密码需要小费100灵石。是否继续？");
  EXPECT_EQ(passwordQuestion("a"), "\n您将更改密码为：*\n修改密码需要小费100灵石。是否继续？");
  EXPECT_EQ(passwordQuestion("请输入您要修改的密码"), std::nullopt);
  EXPECT_EQ(renameQuestion("请输入您要修改的道号"), std::nullopt);
  // Only the hint exactly: a name that merely contains it is the zone's to judge.
  EXPECT_NE(renameQuestion("请输入您要修改的道号x"), std::nullopt);
}

TEST(ServiceRules, TheCountdownRunsThirtyToZeroThenFinishes) {
  TombCountdown countdown;
  EXPECT_TRUE(startTombExploration(countdown));
  EXPECT_FALSE(startTombExploration(countdown));
  int ticks = 0;
  TombTick tick;
  do {
    tick = tombTick(countdown);
    ++ticks;
  } while (!tick.finished && ticks < 100);
  EXPECT_EQ(ticks, 31);
  EXPECT_EQ(countdown.seconds, 0);
  countdown.seconds = -4;  // never below zero after a tick
  EXPECT_TRUE(tombTick(countdown).finished);
  EXPECT_EQ(countdown.seconds, 0);
}

}  // namespace
}  // namespace qinglan
