#include "items/hover_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qinglan {
namespace {

struct FakeTimer : HoverTimer {
  void start(int periodMs) override {
    running = true;
    starts.push_back(periodMs);
  }
  void stop() override { running = false; }
  bool isRunning() const override { return running; }
  bool running = false;
  std::vector<int> starts;
};

struct FakeTooltip : TooltipSurface {
  bool exists() const override { return present; }
  void setText(const std::string& t) override { text = t; }
  void move(int x, int y) override { at = {x, y}; }
  void show() override {
    shown = true;
    ++shows;
  }
  void hide() override { shown = false; }
  bool isShown() const override { return shown; }

  bool present = true;
  bool shown = false;
  int shows = 0;
  std::string text;
  ScreenPoint at{-1, -1};
};

class Hover : public ::testing::Test {
 protected:
  FakeTimer timer;
  FakeTooltip tooltip;
  PendingTooltip pending;
  HoverProtocol hover{timer, tooltip, pending};
};

TEST_F(Hover, EnterArmsTimerAndFiringShowsTextAtPointer) {
  hover.enter("名称：青锋剑", "101");
  EXPECT_EQ(pending.text, "名称：青锋剑");
  EXPECT_EQ(timer.starts, std::vector<int>{500});
  EXPECT_FALSE(tooltip.shown);

  hover.timerFired({300, 200});
  EXPECT_EQ(tooltip.text, "名称：青锋剑");
  EXPECT_EQ(tooltip.at.x, 310);
  EXPECT_EQ(tooltip.at.y, 160);
  EXPECT_TRUE(tooltip.shown);
  EXPECT_FALSE(timer.running);
}

TEST_F(Hover, EmptySlotRecomposesTextButArmsNothing) {
  for (const char* id : {"0", ""}) {
    pending.text.clear();
    hover.enter(std::string("text of ") + id, id);
    EXPECT_EQ(pending.text, std::string("text of ") + id);
  }
  EXPECT_TRUE(timer.starts.empty());
}

TEST_F(Hover, RunningTimerIsNotRestarted) {
  hover.enter("甲", "1");
  hover.enter("乙", "2");
  EXPECT_EQ(timer.starts.size(), 1u);
  hover.timerFired({0, 0});
  EXPECT_EQ(tooltip.text, "乙");
}

TEST_F(Hover, MovingToAnotherCellWithinTheDelayShowsOnlyTheSecond) {
  hover.enter("甲", "1");
  hover.leave();
  hover.enter("乙", "2");
  EXPECT_EQ(timer.starts.size(), 2u);
  hover.timerFired({50, 60});
  EXPECT_EQ(tooltip.text, "乙");
  EXPECT_EQ(tooltip.shows, 1);
}

TEST_F(Hover, LeaveStopsTimerAndHidesShownTooltip) {
  hover.enter("甲", "1");
  hover.timerFired({0, 0});
  ASSERT_TRUE(tooltip.shown);
  hover.leave();
  EXPECT_FALSE(tooltip.shown);
  EXPECT_FALSE(timer.running);
}

TEST_F(Hover, StrayTickWhileShownDoesNotShowAgain) {
  hover.enter("甲", "1");
  hover.timerFired({10, 100});
  hover.timerFired({500, 500});
  EXPECT_EQ(tooltip.shows, 1);
}

TEST_F(Hover, MissingTooltipWindowLeavesEverythingAlone) {
  tooltip.present = false;
  hover.enter("甲", "1");
  hover.timerFired({0, 0});
  EXPECT_EQ(tooltip.text, "");
  EXPECT_FALSE(tooltip.shown);
  EXPECT_TRUE(timer.running);
}

}  // namespace
}  // namespace qinglan
