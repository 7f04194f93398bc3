#include "shell/misc_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qinglan {
namespace {

struct MiscCase {
  const char* name;
  const char* kind;
  const char* content;
  const char* battleLog;
  std::vector<std::string_view> requests;
  bool closeSect = false;
  bool closeTrade = false;
  bool save = false;
  bool row = true;
  bool infoBox = true;
  bool forge = false;
};

class MiscKinds : public ::testing::TestWithParam<MiscCase> {};

TEST_P(MiscKinds, Effects) {
  const MiscCase& c = GetParam();
  MiscEffects expected;
  expected.requests = c.requests;
  expected.closeSectWindow = c.closeSect;
  expected.closeTradeWindow = c.closeTrade;
  expected.saveBattleRecord = c.save;
  expected.addRow = c.row;
  expected.showInfoBox = c.infoBox;
  expected.forgeOutcome = c.forge;
  EXPECT_EQ(miscEffects(c.kind, c.content, c.battleLog), expected);
}

const std::string_view A = kRefreshAttributes;
const std::string_view B = kRefreshBag;

INSTANTIATE_TEST_SUITE_P(
    Table, MiscKinds,
    ::testing::Values(MiscCase{"SectJoined", "宗门", "加入宗门成功！", "", {A}, true},
                      MiscCase{"SectLeft", "宗门", "退出宗门成功！", "", {A}, true},
                      MiscCase{"SectOther", "宗门", "宗门人数已满", "", {}},
                      MiscCase{"Battle", "战斗", "你赢了", "第一回合", {A}, false, false, true},
                      MiscCase{"DungeonLongLog", "副本", "通关", "第一回合你出手", {A}, false, false, true},
                      MiscCase{"DungeonTenBytes", "副本", "失败", "0123456789", {}, false, false, true},
                      MiscCase{"DungeonFiveChinese", "副本", "失败", "一二三四五", {}, false, false, true},
                      MiscCase{"DungeonSixChinese", "副本", "失败", "一二三四五六", {A}, false, false, true},
                      MiscCase{"UseTwoHealers", "使用", "使用止血草和元气丹，再用止血草", "", {A, A, B}},
                      MiscCase{"UseAllHealers", "使用", "回春散 元气丹 止血草", "", {A, A, A, B}},
                      MiscCase{"UseOther", "使用", "使用了经验书", "", {B}},
                      MiscCase{"TradeFailed", "交易失败", "对方取消", "", {}, false, true},
                      MiscCase{"TradeDone", "交易成功", "交易完成", "", {}, false, true},
                      MiscCase{"Sell", "出售", "出售成功", "", {B}}, MiscCase{"Open", "打开", "获得灵石", "", {B}},
                      MiscCase{"Forge", "强化", "强化成功。", "", {}, false, false, false, true, false, true},
                      MiscCase{"Other", "挖矿", "挖到灵石", "", {}},
                      MiscCase{"Empty", "", "内容", "", {}, false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MiscMessage, ParsesKindContentAndLog) {
  auto message = parseMiscMessage(R"({"类型":"战斗","内容":"你赢了","战斗过程":"第一回合\r\n第二回合"})");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->kind, "战斗");
  EXPECT_EQ(message->content, "你赢了");
  EXPECT_EQ(message->battleLog, "第一回合\r\n第二回合");
  EXPECT_FALSE(parseMiscMessage("not json"));
}

TEST(MiscMessage, RowCarriesKindAndBrokenContent) {
  FeedRow row = miscRow(MiscMessage{"出售", std::string(101, 'x'), "", ""}, "23:59:59");
  EXPECT_EQ(row.time, "23:59:59");
  EXPECT_EQ(row.kind, "出售");
  EXPECT_EQ(row.lines, 2);
  EXPECT_EQ(row.text.substr(49, 2), "\r\n");
}

TEST(ForgeOutcome, SoundByExactText) {
  const std::pair<const char*, std::optional<SoundCue>> cases[] = {
      {"强化成功。", SoundCue{"成功", "资源/音效/强化_成功.mp3"}},
      {"强化失败。", SoundCue{"失败", "资源/音效/强化_失败.mp3"}},
      {"强化失败，强化等级减一。", SoundCue{"失败", "资源/音效/强化_失败.mp3"}},
      {"强化失败，法宝损毁消失。", SoundCue{"损毁", "资源/音效/强化_损毁.mp3"}},
      {"强化成功", std::nullopt},
      {"灵石不足", std::nullopt},
  };
  for (const auto& [text, cue] : cases) EXPECT_EQ(forgeSound(text), cue) << text;
}

TEST(ForgeOutcome, StoredAlwaysPlayedOnlyWithForgeOpen) {
  ForgeOutcome outcome;
  ForgeReaction closed = forgeOutcome("强化成功。", false, outcome);
  EXPECT_EQ(outcome.lastText, "强化成功。");
  EXPECT_FALSE(closed.sound);
  EXPECT_FALSE(closed.startLightEffect);

  ForgeReaction open = forgeOutcome("灵石不足", true, outcome);
  EXPECT_EQ(outcome.lastText, "灵石不足");
  EXPECT_FALSE(open.sound);
  EXPECT_TRUE(open.startLightEffect);  // whatever the text

  EXPECT_EQ(forgeOutcome("强化失败。", true, outcome).sound->alias, "失败");
}

}  // namespace
}  // namespace qinglan
