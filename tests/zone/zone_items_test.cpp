// Using, selling, opening, comprehending, equipping and buying, without
// sockets: refusals leave the character as it was, successes say what
// happened in the words the client's feed reacts to.

#include <gtest/gtest.h>

#include "protocol/random.h"
#include "zone/rules/bag.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/item_actions.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using namespace zone;

class ZoneItems : public ::testing::Test {
 protected:
  const GameData& data = shippedData();
  Character c;
  ScriptedRandom random;

  void give(int slot, int id, long long count) {
    c.bag[static_cast<std::size_t>(slot - 1)] = newRecord(*data.item(id), count);
  }
  ActionOutcome act(std::string_view action, std::string_view slot, std::string_view count) {
    return useOrSell(c, data, action, slot, count, random);
  }
  bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
};

TEST_F(ZoneItems, RefusalsChangeNothing) {
  give(1, 10001, 2);
  give(2, 30001, 1);
  c.health = 10;
  Character before = c;
  struct Case {
    const char* action;
    const char* slot;
    const char* count;
    const char* says;
  };
  const Case cases[] = {
      {"使用", "3", "1", "背包中没有这件物品"},
      {"使用", "81", "1", "背包中没有这件物品"},
      {"使用", "abc", "1", "背包中没有这件物品"},
      {"使用", "1", "3", "数量不足"},
      {"使用", "1", "0", "数量必须是"},
      {"使用", "1", "3abc", "数量必须是"},
      {"使用", "1", "", "数量必须是"},
      {"使用", "1", "99999999999999999999", "数量必须是"},
      {"使用", "2", "1", "无法直接使用"},
      {"打开", "1", "1", "无法打开"},
      {"参悟", "1", "1", "无法参悟"},
      {"炼化", "1", "1", "未知的物品操作"},
  };
  for (const Case& k : cases) {
    ActionOutcome out = act(k.action, k.slot, k.count);
    EXPECT_FALSE(out.changed) << k.action << k.slot << k.count;
    EXPECT_TRUE(contains(out.text, k.says)) << out.text;
    EXPECT_EQ(c.bag, before.bag);
    EXPECT_EQ(c.health, before.health);
  }
}

TEST_F(ZoneItems, UsingAHealingHerbNamesItAndHeals) {
  give(1, 10001, 3);
  c.health = 10;
  ActionOutcome out = act("使用", "1", "1");
  EXPECT_TRUE(out.changed);
  EXPECT_EQ(out.kind, "使用");
  EXPECT_TRUE(contains(out.text, "止血草")) << out.text;  // the feed asks for the header on this name
  EXPECT_EQ(c.health, 10 + data.rules.use.at(10001).health);
  EXPECT_EQ(c.bag[0].count, 2);
  // Two more would pass the maximum: health stops there.
  EXPECT_TRUE(act("使用", "1", "2").changed);
  EXPECT_EQ(c.health, attributesOf(c, data).health);
  // Full health: no herb is wasted.
  c.health = attributesOf(c, data).health;
  EXPECT_FALSE(act("使用", "1", "1").changed);
}

TEST_F(ZoneItems, UsingAPillCanRaiseTheRealm) {
  give(1, 10005, 1);
  ActionOutcome out = act("使用", "1", "1");
  EXPECT_TRUE(out.realmRose);
  EXPECT_EQ(c.level, reachableLevel(0, data.rules.use.at(10005).cultivation, data));
  EXPECT_TRUE(c.bag[0].empty());
}

TEST_F(ZoneItems, SellingPaysByPriceAndRefusesBoundItems) {
  give(1, 30002, 5);
  give(2, 10008, 1);
  long long price = data.rules.sellByQuality[static_cast<std::size_t>(data.item(30002)->quality)];
  ActionOutcome out = act("出售", "1", "5");
  EXPECT_TRUE(out.changed);
  EXPECT_EQ(c.stones, 5 * price);
  EXPECT_TRUE(c.bag[0].empty());
  EXPECT_FALSE(act("出售", "2", "1").changed);
}

TEST_F(ZoneItems, OpeningABoxPutsItsContentsInTheBag) {
  give(1, 50001, 2);
  ActionOutcome out = act("打开", "1", "2");
  ASSERT_TRUE(out.changed) << out.text;
  const BoxRule& rule = data.rules.open.at(50001);
  EXPECT_EQ(c.stones, 2 * rule.stones.low);
  int treasures = 0;
  for (const auto& slot : c.bag) treasures += slot.kind == 2 ? 1 : 0;
  EXPECT_EQ(treasures, 4);  // two boxes, two treasures each
  for (const auto& slot : c.bag) EXPECT_NE(slot.id, 50001);
  EXPECT_TRUE(contains(out.text, data.item(20002)->name));
}

TEST_F(ZoneItems, OpeningStopsWhenTheBagIsFull) {
  for (int n = 1; n <= kBagSlots; ++n) give(n, 30001, 1);
  give(1, 50001, 3);
  give(2, 10002, 1);  // room for the herbs to stack
  // Each box needs two free slots for its treasures: none is free.
  ActionOutcome out = act("打开", "1", "3");
  EXPECT_FALSE(out.changed);
  EXPECT_EQ(c.bag[0].count, 3);
  EXPECT_EQ(c.stones, 0);
}

TEST_F(ZoneItems, ComprehendingOneBookAtATimeGivesCultivation) {
  give(1, 40002, 3);
  EXPECT_FALSE(act("参悟", "1", "2").changed);
  EXPECT_EQ(c.bag[0].count, 3);
  ActionOutcome out = act("参悟", "1", "1");
  ASSERT_TRUE(out.changed) << out.text;
  EXPECT_EQ(c.cultivation, data.rules.comprehend.at(40002));
  EXPECT_EQ(c.bag[0].count, 2);
  // The feed asks for nothing after 参悟: the zone sends the bag and sheet.
  EXPECT_TRUE(out.pushBag);
  EXPECT_TRUE(out.pushSheet);
}

TEST_F(ZoneItems, ComprehendingAManualTeachesItsSkillIntoAFreeSlot) {
  give(1, 40011, 2);  // 御剑术, active
  give(2, 40014, 1);  // 烈焰掌, active too
  give(3, 40021, 1);  // 道天心法, a technique: the passive slot
  ActionOutcome out = act("参悟", "1", "1");
  ASSERT_TRUE(out.changed) << out.text;
  EXPECT_TRUE(contains(out.text, "主动技能御剑术")) << out.text;
  EXPECT_EQ(c.skills[0].id, 1001);
  EXPECT_EQ(c.bag[0].count, 1);

  Character before = c;
  struct Case {
    const char* slot;
    const char* says;
  };
  const Case refusals[] = {{"1", "你已领悟主动技能御剑术，无需再参悟"}, {"2", "须先遗忘才能领悟烈焰掌"}};
  for (const Case& k : refusals) {
    ActionOutcome refused = act("参悟", k.slot, "1");
    EXPECT_FALSE(refused.changed);
    EXPECT_TRUE(contains(refused.text, k.says)) << refused.text;
    EXPECT_EQ(c.bag, before.bag);
    EXPECT_EQ(c.skills, before.skills);
  }

  c.sect = "道天宗";  // the technique's own sect, with the contribution it asks
  c.contribution = 30;
  EXPECT_TRUE(act("参悟", "3", "1").changed);
  EXPECT_EQ(c.skills[1].id, 2001);
  EXPECT_TRUE(c.bag[2].empty());
}

TEST_F(ZoneItems, ACopyOfASectsBookTeachesOnlyAsTheSectWould) {
  struct Case {
    const char* who;
    int race;
    const char* sect;
    long long contribution;
    const char* says;  // empty: learned
  };
  const Case cases[] = {
      {"no sect, the sect's race", 1, "空", 1000, "尚未加入宗门"},
      {"no sect, another race", 3, "空", 1000, "尚未加入宗门"},
      {"another sect", 2, "灵兽宗", 1000, "道天心法乃道天宗功法"},
      {"too little contribution", 1, "道天宗", 29, "宗门贡献不足，学习道天心法需要30点贡献，道友只有29点"},
      {"a member with enough", 1, "道天宗", 45, ""},
  };
  for (const Case& k : cases) {
    c = Character{};
    c.race = k.race;
    c.sect = k.sect;
    c.contribution = k.contribution;
    give(1, 40021, 1);  // 道天心法抄本
    const Character before = c;
    ActionOutcome out = act("参悟", "1", "1");
    if (std::string_view(k.says).empty()) {
      EXPECT_TRUE(out.changed) << k.who << ": " << out.text;
      EXPECT_EQ(c.skills[1].id, 2001) << k.who;
      EXPECT_EQ(c.contribution, 15) << "the contribution goes as in the hall";
      EXPECT_TRUE(c.bag[0].empty());
    } else {
      EXPECT_FALSE(out.changed) << k.who;
      EXPECT_TRUE(contains(out.text, k.says)) << k.who << ": " << out.text;
      EXPECT_EQ(c.skills, before.skills) << k.who;
      EXPECT_EQ(c.bag, before.bag) << k.who;
      EXPECT_EQ(c.contribution, before.contribution) << k.who;
    }
  }
}

TEST_F(ZoneItems, EquippingSwapsWithWhatWasOn) {
  give(1, 20002, 1);
  give(2, 20001, 1);
  give(3, 10001, 1);
  EXPECT_TRUE(equipTreasure(c, data, "1").changed);
  EXPECT_EQ(c.equipment[0].id, 20002);
  EXPECT_TRUE(c.bag[0].empty());
  ActionOutcome swap = equipTreasure(c, data, "2");
  EXPECT_TRUE(contains(swap.text, data.item(20002)->name)) << swap.text;
  EXPECT_EQ(c.equipment[0].id, 20001);
  EXPECT_EQ(c.bag[1].id, 20002);
  EXPECT_FALSE(equipTreasure(c, data, "3").changed);
  EXPECT_FALSE(equipTreasure(c, data, "40").changed);
}

TEST_F(ZoneItems, TakingOffNeedsARoomInTheBag) {
  c.equipment[1] = newRecord(*data.item(20012), 1);
  EXPECT_FALSE(unequipTreasure(c, data, "特殊").changed);
  EXPECT_FALSE(unequipTreasure(c, data, "头盔").changed);
  for (int n = 1; n <= kBagSlots; ++n) give(n, 30001, 1);
  EXPECT_FALSE(unequipTreasure(c, data, "服饰").changed);
  c.bag[40] = ItemRecord{};
  c.health = attributesOf(c, data).health;
  EXPECT_TRUE(unequipTreasure(c, data, "服饰").changed);
  EXPECT_EQ(c.bag[40].id, 20012);
  EXPECT_TRUE(c.equipment[1].empty());
  EXPECT_LE(c.health, attributesOf(c, data).health);  // the robe's health goes with it
}

TEST_F(ZoneItems, Buying) {
  c.stones = 1000;
  long long price = data.shopPrice(10002);
  ActionOutcome out = buyItem(c, data, "10002", "3");
  ASSERT_TRUE(out.changed) << out.text;
  EXPECT_EQ(c.stones, 1000 - 3 * price);
  EXPECT_EQ(c.bag[0].count, 3);
  struct Case {
    const char* id;
    const char* count;
    const char* says;
  };
  const Case refusals[] = {{"10008", "1", "没有出售"}, {"abc", "1", "没有出售"}, {"", "1", "没有出售"},
                           {"10002", "0", "数量"},     {"10002", "1e3", "数量"}, {"20021", "1", "灵石不足"}};
  for (const Case& k : refusals) {
    Character before = c;
    ActionOutcome r = buyItem(c, data, k.id, k.count);
    EXPECT_FALSE(r.changed) << k.id;
    EXPECT_TRUE(contains(r.text, k.says)) << r.text;
    EXPECT_EQ(c.stones, before.stones);
  }
  for (int n = 1; n <= kBagSlots; ++n) give(n, 30001, 1);
  c.stones = 100000;
  EXPECT_TRUE(contains(buyItem(c, data, "20001", "1").text, "背包空间不足"));
  EXPECT_EQ(c.stones, 100000);
}

}  // namespace
}  // namespace qinglan::test
