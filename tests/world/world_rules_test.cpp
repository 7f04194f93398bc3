// The world's rules without windows: the places of the map, the boss's
// health bar, the two buttons of the boss window, the dungeon countdown and
// the script check's code.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "protocol/random.h"
#include "protocol/random_code.h"
#include "resources/pack_manifest.h"
#include "shell/backdrop.h"
#include "world/boss_rules.h"
#include "world/dungeon_countdown.h"
#include "world/world_places.h"

namespace qinglan {
namespace {

TEST(WorldPlaces, EachButtonLeadsToItsPlaceAndItsContent) {
  struct Case {
    const char* button;
    const char* place;
    PlaceKind kind;
    bool protectedPlace;
    const char* backdrop;
  };
  using K = PlaceKind;
  const Case cases[] = {
      {"超级按钮_荒岩州", "荒岩州", K::Training, false, "荒岩州_背景"},
      {"超级按钮_鬼怒岛", "鬼怒岛", K::Training, false, "鬼怒岛_背景"},
      {"超级按钮_天清峰", "天清峰", K::Training, false, "天清峰_背景"},
      {"超级按钮_雷泽丘", "雷泽丘", K::Training, false, "雷泽丘_背景"},
      {"超级按钮_西魔界", "西魔界", K::Training, false, "西魔界_背景"},
      {"超级按钮_东羽岛", "东羽岛", K::Training, false, "东羽岛_背景"},
      {"超级按钮_药仙谷", "药仙谷", K::Training, false, "药仙谷_背景"},
      {"超级按钮_玄冰潭", "玄冰潭", K::Training, false, "玄冰潭_背景"},
      {"超级按钮_黑岩山", "黑岩山", K::Training, false, "黑岩山_背景"},
      {"超级按钮_白马湖", "白马湖", K::Training, false, "白马湖_背景"},
      {"超级按钮_异族", "异族", K::Training, false, "异族_背景"},
      {"超级按钮_炼妖塔", "炼妖塔", K::Training, true, "炼妖塔_背景"},
      {"超级按钮_天道山", "天道山", K::Training, true, "天道山_背景"},
      {"超级按钮_仙妖谷", "仙妖谷", K::Training, true, "仙妖谷_背景"},
      {"超级按钮_万魔渊", "万魔渊", K::Training, true, "万魔渊_背景"},
      {"超级按钮_堕仙谷", "渡劫", K::Tribulation, true, "渡劫_背景"},
      {"超级按钮_龙", "龙", K::Boss, true, "龙_背景"},
      {"超级按钮_凤", "凤", K::Boss, true, "凤_背景"},
  };
  ASSERT_EQ(worldPlaces().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const WorldPlace& p = worldPlaces()[i];
    SCOPED_TRACE(c.button);
    EXPECT_EQ(p.button, c.button);
    EXPECT_EQ(p.place, c.place);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(isProtectedPlace(c.place), c.protectedPlace);
    EXPECT_EQ(isBossPlace(c.place), c.kind == K::Boss);
    EXPECT_EQ(placeBackdrop(c.place).name, c.backdrop);
    EXPECT_EQ(placeBackdrop(c.place).animated, c.kind == K::Tribulation);
  }
  // 堕仙谷 is the map's name only; the sect's trial grounds may be seized.
  EXPECT_FALSE(findPlace("堕仙谷"));
  EXPECT_FALSE(isProtectedPlace("宗门后山"));
}

TEST(WorldPlaces, EveryBackdropTheWorldOpensIsInThePack) {
  std::set<std::string> pack;
  for (const auto& entry : resources::packManifest(resources::PackInputs{})) pack.insert(entry.path);
  EXPECT_TRUE(pack.contains(std::string("背景/") + kMapBackdrop + ".jpg"));
  for (const WorldPlace& place : worldPlaces()) {
    const PlaceBackdrop backdrop = placeBackdrop(place.place);
    EXPECT_TRUE(pack.contains("背景/" + backdrop.name + (backdrop.animated ? ".gif" : ".jpg"))) << backdrop.name;
  }
}

TEST(BossBar, WidthFromSixtyFourBitWholeNumbers) {
  struct Case {
    const char* data;
    const char* text;
    int width;
  };
  const Case cases[] = {
      {R"({"上限":"1000000000000","剩余":"1"})", "1/1000000000000", 0},  // 1e-12: no sliver
      {R"({"上限":"1000","剩余":"1"})", "1/1000", 5},                    // the sliver
      {R"({"上限":"1000","剩余":"1000"})", "1000/1000", 890},
      {R"({"上限":"1000","剩余":"500"})", "500/1000", 445},
      {R"({"上限":"9000000000000000000","剩余":"4500000000000000000"})", "4500000000000000000/9000000000000000000",
       445},
      {R"({"上限":"1000","剩余":"0"})", "0/1000", 0},
      // Faults of the message: the text stays, the bar is empty, nothing divides.
      {R"({"上限":"0","剩余":"5"})", "5/0", 0},
      {R"({"上限":"十","剩余":"5"})", "5/十", 0},
      {R"({"上限":"1000","剩余":"x"})", "x/1000", 0},
      {R"({"上限":"99999999999999999999","剩余":"1"})", "1/99999999999999999999", 0},
      {R"({"上限":"-10","剩余":"-5"})", "-5/-10", 0},
      {R"({"剩余":"5"})", "5/", 0},
      {"not json", "/", 0},
      // More left than the maximum: never past the picture.
      {R"({"上限":"10","剩余":"20"})", "20/10", 890},
  };
  for (const Case& c : cases) {
    const BossBar bar = bossBar(c.data);
    EXPECT_EQ(bar.text, c.text) << c.data;
    EXPECT_EQ(bar.width, c.width) << c.data;
  }
}

TEST(BossButtons, TrainingAndSeizingByStateAndPlace) {
  struct Case {
    bool pending;
    const char* state;
    const char* place;
    TrainAction train;
    SeizeAction seize;
  };
  using T = TrainAction;
  using S = SeizeAction;
  const Case cases[] = {
      {false, "云游", "荒岩州", T::EnterDungeon, S::Ask},
      {false, "云游", "天道山", T::EnterDungeon, S::Protected},
      {false, "云游", "渡劫", T::EnterDungeon, S::Protected},
      {false, "云游", "龙", T::ChallengeBoss, S::Protected},
      {false, "宗门战", "荒岩州", T::Busy, S::Busy},
      {false, "炼妖塔", "凤", T::Busy, S::Busy},
      // A pending check holds back training only.
      {true, "云游", "荒岩州", T::Nothing, S::Ask},
      {true, "宗门战", "龙", T::Nothing, S::Busy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.place);
    EXPECT_EQ(trainAction(c.pending, c.state, c.place), c.train);
    EXPECT_EQ(seizeAction(c.state, c.place), c.seize);
  }
  EXPECT_EQ(busyText("宗门战"), "当前状态为 宗门战，请空闲后再试。");
}

// The lines a countdown shows tick by tick ("" where a tick leaves the line)
// and the tick that asks for the result (0: none).
struct Countdown {
  std::vector<std::string> lines;
  int resultAt = 0;
  bool stopped = false;
};

Countdown countDown(const char* state, const char* time, int ticks, bool autoTicked = false,
                    bool* autoStarted = nullptr) {
  ActivityState activity;
  acceptDungeonState(activity, state, time);
  Countdown run;
  for (int tick = 1; tick <= ticks && !run.stopped; ++tick) {
    const CountdownStep step = countdownTick(activity, autoTicked);
    run.lines.push_back(step.statusLine.value_or(""));
    if (step.requestResult) run.resultAt = tick;
    if (autoStarted && step.startAutoRun) *autoStarted = true;
    run.stopped = step.stopTimer;
  }
  return run;
}

TEST(DungeonCountdown, ARunOfThreeSecondsAtTheTower) {
  bool autoStarted = false;
  const Countdown run = countDown("炼妖塔", "3", 30, true, &autoStarted);
  const std::vector<std::string> expected{
      "状态：炼妖塔  时间：0分2秒", "状态：炼妖塔  时间：0分1秒", "",
      "状态：炼妖塔  等待结算",     "状态：炼妖塔  等待结算",     "状态：炼妖塔  等待结算",
      "状态：炼妖塔  等待结算"};
  EXPECT_EQ(run.lines, expected);
  EXPECT_EQ(run.resultAt, 7);
  EXPECT_TRUE(run.stopped);
  EXPECT_TRUE(autoStarted);
  autoStarted = false;
  countDown("炼妖塔", "3", 30, false, &autoStarted);
  EXPECT_FALSE(autoStarted);
}

TEST(DungeonCountdown, ATeamMemberWaitsForTheLeaderAtMinusTwenty) {
  const Countdown run = countDown("队员", "5", 40);
  ASSERT_EQ(run.lines.size(), 40u);
  EXPECT_EQ(run.lines[0], "状态：队员  时间：0分4秒");
  EXPECT_EQ(run.lines[3], "状态：队员  时间：0分1秒");
  EXPECT_EQ(run.lines[4], "");
  for (std::size_t i = 5; i < run.lines.size(); ++i) EXPECT_EQ(run.lines[i], "状态：队员  待队长操作") << i;
  EXPECT_EQ(run.resultAt, 0);
  EXPECT_FALSE(run.stopped);

  ActivityState activity;
  acceptDungeonState(activity, "队员", "5");
  for (int i = 0; i < 40; ++i) countdownTick(activity, false);
  EXPECT_EQ(activity.seconds, -20);
}

TEST(DungeonCountdown, IdleStatesShowThemselvesAndStop) {
  for (const char* state : {"云游", "双修", "宗门战"}) {
    const Countdown run = countDown(state, "90", 5);
    EXPECT_EQ(run.lines, std::vector<std::string>{std::string("状态：") + state}) << state;
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(run.resultAt, 0);
  }
  EXPECT_EQ(countdownTime(3725), "2分5秒");  // whole hours are not shown
  EXPECT_EQ(countdownTime(59), "0分59秒");
  // A time that is not a number: nothing to count, the result at once.
  EXPECT_EQ(countDown("炼妖塔", "abc", 10).resultAt, 4);
}

// Records the ranges asked for, answering with scripted picks.
class RecordingRandom final : public Random {
 public:
  explicit RecordingRandom(std::vector<int> picks) : picks_(std::move(picks)) {}
  int between(int low, int high) override {
    asked.emplace_back(low, high);
    return picks_.at(next_++);
  }
  std::vector<std::pair<int, int>> asked;

 private:
  std::vector<int> picks_;
  std::size_t next_ = 0;
};

TEST(ScriptCheckCode, AlphabetsByMaskAndAUniformPickPerPlace) {
  const std::string digits = "0123456789";
  const std::string lower = "abcdefghijklmnopqrstuvwxyz";
  const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string punctuation = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
  ASSERT_EQ(punctuation.size(), 33u);
  struct Case {
    unsigned mask;
    std::string alphabet;
  };
  const Case cases[] = {{0, digits},
                        {1, digits},
                        {2, lower},
                        {4, upper},
                        {8, punctuation},
                        {7, digits + lower + upper},
                        {15, digits + lower + upper + punctuation},
                        {16, digits},
                        {6, lower + upper}};
  for (const Case& c : cases) EXPECT_EQ(codeAlphabet(c.mask), c.alphabet) << c.mask;

  RecordingRandom random({0, 61, 10, 36});
  EXPECT_EQ(randomCode(4, 7, random), "0ZaA");
  EXPECT_EQ(random.asked, (std::vector<std::pair<int, int>>(4, {0, 61})));
}

}  // namespace
}  // namespace qinglan
