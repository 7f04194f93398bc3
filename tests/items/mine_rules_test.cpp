// The mine's game without a window: a run of 180 ticks, the gains and the
// stone's jumps from a scripted random source, and the masked numbers.

#include <gtest/gtest.h>

#include <cstring>

#include "items/mine_rules.h"
#include "protocol/random.h"

namespace qinglan {
namespace {

TEST(MineRules, ARunLastsExactlyOneHundredAndEightyTicks) {
  MineRun run;
  EXPECT_FALSE(run.tick()) << "no run, no ticking";
  run.start();
  int ticks = 0;
  while (!run.tick()) {
    ++ticks;
    ASSERT_LT(ticks, 1000);
  }
  EXPECT_EQ(ticks + 1, kMineSeconds);
  EXPECT_EQ(run.remaining(), 0);
  EXPECT_EQ(mineTimerText(run.remaining()), "计时：0秒");
  EXPECT_FALSE(run.running());
  EXPECT_FALSE(run.tick());
  EXPECT_EQ(mineTimerText(kMineSeconds), "计时：180秒");
}

TEST(MineRules, EachClickEarnsOneToFiveAndTheStoneStaysInsideThePlayArea) {
  MineRun run;
  run.start();
  // Gain, left, top, side per click; the picks beyond a range are clamped to it.
  ScriptedRandom random{3, 1, 1, 30, 9, 99999, 99999, 99, 1, 5, 7, 55};
  MineRun::Click first = run.click(random, 920, 408, 60);
  EXPECT_EQ(first.gain, 3);
  EXPECT_EQ(first.stone.left, 1) << "never left of the first pixel column";
  EXPECT_EQ(first.stone.top, 1);
  EXPECT_EQ(first.stone.side, 30);
  MineRun::Click second = run.click(random, 920, 408, first.stone.side);
  EXPECT_EQ(second.gain, 5);
  EXPECT_EQ(second.stone.left, 920 - 30) << "placed with the size before the click";
  EXPECT_EQ(second.stone.top, 408 - 30);
  EXPECT_EQ(second.stone.side, 80);
  MineRun::Click third = run.click(random, 920, 408, second.stone.side);
  EXPECT_EQ(third.gain, 1);
  EXPECT_EQ(third.stone.left, 5);
  EXPECT_EQ(run.score(), 9);
  EXPECT_EQ(mineEndText(run.score()), "本轮游戏您获得：9灵石。");
  run.start();
  EXPECT_EQ(run.score(), 0) << "a new run starts from nothing";
}

TEST(MineRules, AMaskedNumberHoldsNoPlainCopyOfItsValue) {
  for (int value : {0, 57, 2700, 123456}) {
    MaskedNumber number(value);
    EXPECT_EQ(number.get(), value);
    int plain = value;
    EXPECT_EQ(memmem(&number, sizeof number, &plain, sizeof plain), nullptr) << value;
  }
}

}  // namespace
}  // namespace qinglan
