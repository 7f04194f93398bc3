// The alchemy furnace (recipes, odds, the unknown mixture's loss, refusals
// that take nothing) and the mine's claim (its day, its cap, once a day).

#include <gtest/gtest.h>

#include "protocol/json_document.h"
#include "protocol/random.h"
#include "zone/rules/alchemy.h"
#include "zone/rules/bag.h"
#include "zone/rules/mine.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using namespace zone;
using K = MessageKind;

class ZoneAlchemy : public ::testing::Test {
 protected:
  ZoneAlchemy() {
    put(1, 30001, 6);  // 灵草
    put(5, 30003, 2);  // 妖兽内丹
  }
  void put(int slot, int id, long long count) {
    c.bag[static_cast<std::size_t>(slot - 1)] = newRecord(*data.item(id), count);
  }
  long long held(int id) const {
    long long n = 0;
    for (const ItemRecord& r : c.bag)
      if (r.id == id) n += r.count;
    return n;
  }
  const AlchemyRecipe& recipeFor(int pill) const {
    for (const AlchemyRecipe& r : data.economy.alchemy.recipes)
      if (r.pill == pill) return r;
    throw std::logic_error("no recipe");
  }
  const GameData& data = shippedData();
  Character c;
  ScriptedRandom random;
};

TEST_F(ZoneAlchemy, AKnownMixtureGivesItsPillByTheOddsAndBurnsItsMaterialsEitherWay) {
  const AlchemyRecipe& recipe = recipeFor(10004);  // 聚气丹: 灵草×3, 妖兽内丹×1
  ASSERT_EQ(recipe.materials, (std::map<int, long long>{{30001, 3}, {30003, 1}}));
  ASSERT_LT(recipe.success, 100);
  const std::string mixture = R"([{"ID":"30001","数量":"2"},{"ID":"30003","数量":"1"},{"ID":"30001","数量":"1"}])";

  random.push(recipe.success);
  ActionOutcome made = smelt(c, data, mixture, random);
  EXPECT_TRUE(made.changed);
  EXPECT_EQ(made.kind, "炼丹");
  EXPECT_EQ(held(10004), recipe.count);
  EXPECT_EQ(held(30001), 3);
  EXPECT_EQ(held(30003), 1);

  random.push(recipe.success + 1);
  ActionOutcome burnt = smelt(c, data, mixture, random);
  EXPECT_TRUE(burnt.changed);
  EXPECT_EQ(held(10004), recipe.count) << "no second pill";
  EXPECT_EQ(held(30001), 0);
  EXPECT_EQ(held(30003), 0);
}

TEST_F(ZoneAlchemy, AnUnknownMixtureLosesItsShareOfEachMaterial) {
  const int loss = data.economy.alchemy.unknownLossPercent;
  ASSERT_GT(loss, 0);
  ActionOutcome out = smelt(c, data, R"([{"ID":"30001","数量":"4"},{"ID":"30003","数量":"2"}])", random);
  EXPECT_TRUE(out.changed);
  EXPECT_EQ(held(30001), 6 - (4 * loss + 99) / 100);
  EXPECT_EQ(held(30003), 2 - (2 * loss + 99) / 100);
}

TEST_F(ZoneAlchemy, RefusalsTakeNothing) {
  const Character before = c;
  for (const char* text :
       {"", "[]", "not json", R"([{"ID":"30001","数量":"7"}])", R"([{"ID":"30001","数量":"0"}])",
        R"([{"ID":"99999","数量":"1"}])", R"([{"ID":"30001","数量":"-1"}])", R"({"ID":"30001","数量":"1"})"}) {
    ActionOutcome out = smelt(c, data, text, random);
    EXPECT_FALSE(out.changed) << text;
    EXPECT_FALSE(out.text.empty()) << text;
    EXPECT_EQ(c.bag, before.bag) << text;
  }
  // The pill finds no room: the materials stay too.
  for (int s = 1; s <= kBagSlots; ++s)
    if (c.bag[static_cast<std::size_t>(s - 1)].empty()) put(s, 20002, 1);
  const Character full = c;
  random.push(1);
  EXPECT_FALSE(smelt(c, data, R"([{"ID":"30001","数量":"3"},{"ID":"30003","数量":"1"}])", random).changed);
  EXPECT_EQ(c.bag, full.bag);
}

TEST(ZoneMine, TheClaimIsReadOnTheMinesDayUpToTheCap) {
  const MineRules& rules = shippedData().economy.mine;
  ASSERT_EQ(rules.weekday, "星期一");
  const DateTime monday{2024, 3, 18, 10, 0, 0};
  const DateTime friday{2024, 3, 15, 10, 0, 0};
  const std::string cap = std::to_string(rules.cap);
  const std::string above = std::to_string(rules.cap + 1);
  struct Case {
    std::string stones;
    DateTime at;
    bool accepted;
    bool overCap;
  };
  const Case cases[] = {
      {"0", monday, true, false},   {"57", monday, true, false},  {cap, monday, true, false},
      {above, monday, false, true}, {"57", friday, false, false}, {"-5", monday, false, false},
      {"5x", monday, false, false}, {"", monday, false, false},
  };
  for (const Case& k : cases) {
    MineClaim claim = readMineClaim(k.stones, k.at, rules);
    EXPECT_EQ(claim.refusal.empty(), k.accepted) << k.stones;
    EXPECT_EQ(claim.overCap, k.overCap) << k.stones;
    if (k.accepted) {
      EXPECT_EQ(std::to_string(claim.stones), k.stones);
    }
  }
}

JsonDocument economyData(const std::optional<ZoneMessage>& m) {
  JsonDocument doc;
  if (m) doc.parse(m->data);
  return doc;
}

TEST(ZoneMineProtocol, OnceAMondayPerCharacterAndAClaimAboveTheCapIsLogged) {
  ZoneHarness zone;
  zone.clock.set({2024, 3, 18, 10, 0, 0});
  auto alice = zone.player("alice", "青云子", 1);
  auto stones = [&] {
    alice->forget();
    alice->send("灵石_背包");
    return std::stoll(economyData(alice->waitFor(K::BagData)).text("灵石"));
  };
  auto answer = [&](std::string_view claimed) {
    alice->send("挖矿游戏", {claimed});
    return economyData(alice->waitFor(K::Misc)).text("内容");
  };
  const long long before = stones();
  const std::string above = std::to_string(shippedData().economy.mine.cap + 1);
  EXPECT_NE(answer(above).find("不给"), std::string::npos);
  EXPECT_EQ(stones(), before);
  EXPECT_NE(answer("57").find("获得57灵石"), std::string::npos);
  EXPECT_EQ(stones(), before + 57);
  EXPECT_EQ(answer("57"), "今日的灵石已经领过了，下周一再来吧。");
  EXPECT_EQ(stones(), before + 57);

  // The next Monday pays again; a Tuesday does not.
  zone.clock.set({2024, 3, 19, 10, 0, 0});
  EXPECT_EQ(answer("10"), "灵石矿今日没有开工。");
  zone.clock.set({2024, 3, 25, 10, 0, 0});
  EXPECT_NE(answer("10").find("获得10灵石"), std::string::npos);
  EXPECT_EQ(stones(), before + 67);
  // Refused claims without end leave a few lines, not one each.
  for (int i = 0; i < 300; ++i) alice->send("挖矿游戏", {above});
  alice->forget();
  EXPECT_EQ(stones(), before + 67);
  alice->close();
  zone.stop();
  const std::string log = zone.logText();
  const std::string line = "mine claim of " + above + " stones by 青云子 refused";
  std::size_t lines = 0;
  for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++lines;
  EXPECT_GE(lines, 1u);
  EXPECT_LE(lines, zone.limits.logBurst);
}

TEST(ZoneAlchemyProtocol, TheFurnaceAnswersWithTheBagThenItsNotice) {
  ZoneHarness zone;
  auto alice = zone.player("alice", "青云子", 1);
  // The new character's herbs are no recipe: half of them burn.
  alice->send("炼丹", {R"([{"ID":"10001","数量":"2"}])"});
  JsonDocument bag = economyData(alice->next());
  EXPECT_EQ(bag.text("背包/2/数量"), "4");
  JsonDocument notice = economyData(alice->waitFor(K::Misc));
  EXPECT_EQ(notice.text("类型"), "炼丹");
  alice->send("炼丹", {""});
  EXPECT_EQ(economyData(alice->waitFor(K::Misc)).text("内容"), "丹炉中还没有放入材料。");
}

}  // namespace
}  // namespace qinglan::test
