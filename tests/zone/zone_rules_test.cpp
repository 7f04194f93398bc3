// Character rules without sockets: bag filling, attributes, realms, the
// cultivation tick and wandering battles, names, passwords.

#include <gtest/gtest.h>

#include "protocol/random.h"
#include "zone/connection/password_hash.h"
#include "zone/rules/bag.h"
#include "zone/rules/battle.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/cultivation_tick.h"
#include "zone/rules/name_rules.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using namespace zone;

const ItemDef& def(int id) { return *shippedData().item(id); }

TEST(ZoneBag, StacksThenSpillsAtTheStackLimit) {
  Bag bag{};
  ASSERT_TRUE(addToBag(bag, def(10001), 7, 10));
  ASSERT_TRUE(addToBag(bag, def(10001), 5, 10));
  EXPECT_EQ(bag[0].count, 10);
  EXPECT_EQ(bag[1].count, 2);
  EXPECT_EQ(bag[1].id, 10001);
  EXPECT_EQ(bag[1].kind, 1);
}

TEST(ZoneBag, TreasuresTakeOneSlotEachAtFullDurability) {
  Bag bag{};
  ASSERT_TRUE(addToBag(bag, def(20002), 2, 9999));
  EXPECT_EQ(bag[0].count, 1);
  EXPECT_EQ(bag[1].count, 1);
  EXPECT_EQ(bag[1].durability, def(20002).durability);
  EXPECT_EQ(freeSlots(bag), kBagSlots - 2);
}

TEST(ZoneBag, AllOrNothingWhenFull) {
  Bag bag{};
  for (auto& slot : bag) slot = newRecord(def(30001), 1);
  bag[79] = ItemRecord{};
  Bag before = bag;
  EXPECT_FALSE(addToBag(bag, def(20002), 2, 9999));
  EXPECT_EQ(bag, before);
  EXPECT_TRUE(addToBag(bag, def(30001), 100, 9999));  // stacks onto existing slots
  EXPECT_TRUE(putInBag(bag, newRecord(def(20001), 1)));
  EXPECT_FALSE(putInBag(bag, newRecord(def(20001), 1)));
}

TEST(ZoneBag, SlotNumbersAreOneToEighty) {
  EXPECT_EQ(bagIndex("1"), 0);
  EXPECT_EQ(bagIndex("80"), 79);
  for (const char* bad : {"0", "81", "", "1a", "-1", "001", " 1"}) EXPECT_FALSE(bagIndex(bad)) << bad;
}

TEST(ZoneCharacter, RealmLevelsFollowTheThresholds) {
  const GameData& data = shippedData();
  EXPECT_EQ(levelFor(0, data), 0);
  EXPECT_EQ(levelFor(data.thresholds[0] - 1, data), 0);
  EXPECT_EQ(levelFor(data.thresholds[0], data), 1);
  EXPECT_EQ(levelFor(data.thresholds.back() * 10, data), data.maxLevel());
  EXPECT_EQ(realmName(data, 2, 3), data.realmNames.at(2)[2]);
  EXPECT_EQ(realmName(data, 1, 0), "一介平民");

  Character c;
  EXPECT_FALSE(gainCultivation(c, data.thresholds[0] - 1, data));
  EXPECT_TRUE(gainCultivation(c, 1, data));
  EXPECT_EQ(c.level, 1);
}

TEST(ZoneCharacter, EquipmentAddsItsBonusTimesItsLevel) {
  const GameData& data = shippedData();
  Character c;
  Attributes bare = attributesOf(c, data);
  c.equipment[0] = newRecord(def(20002), 1);
  c.equipment[0].level = 2;
  Attributes armed = attributesOf(c, data);
  EXPECT_EQ(armed.martial, bare.martial + def(20002).martial * 3);
  EXPECT_EQ(armed.magic, bare.magic + def(20002).magic * 3);
  EXPECT_GT(armed.power, bare.power);
}

TEST(ZoneCharacter, SpecialTreasureEffects) {
  const GameData& data = shippedData();
  Character c;
  Attributes bare = attributesOf(c, data);
  struct Case {
    int id;
    long long Attributes::*field;
    bool percent;
  };
  const Case cases[] = {{20021, &Attributes::health, true},
                        {20022, &Attributes::defence, true},
                        {20023, &Attributes::martial, true},
                        {20024, &Attributes::magic, true},
                        {20025, &Attributes::agility, false}};
  for (const Case& k : cases) {
    c.equipment[2] = newRecord(def(k.id), 1);
    long long amount = def(k.id).specialAmount;
    long long expected = k.percent ? bare.*k.field + bare.*k.field * amount / 100 : bare.*k.field + amount;
    EXPECT_EQ(attributesOf(c, data).*k.field, expected) << k.id;
  }
}

TEST(ZoneCharacter, NewCharacterStartsWithTheRulesKit) {
  const GameData& data = shippedData();
  ScriptedRandom random{2, 1, 3};
  Character c = newCharacter("青云子", "女", data, random);
  EXPECT_EQ(c.race, 3);
  EXPECT_EQ(c.talent, data.rules.talents[1].name);
  EXPECT_EQ(c.fortune, 3);
  EXPECT_EQ(c.stones, data.rules.startStones);
  EXPECT_EQ(c.health, attributesOf(c, data).health);
  EXPECT_EQ(c.bag[0].id, data.rules.startItems[0].id);
}

TEST(ZoneTick, CultivatesWithTheTalentBonusAndRisesARealm) {
  const GameData& data = shippedData();
  Character c;
  c.talent = data.rules.talents.back().name;
  c.cultivation = data.thresholds[0] - 1;
  ScriptedRandom random;  // low picks: fewest stones, no battle
  TickOutcome out = cultivationTick(c, data, random, 10);
  long long expected = data.rules.tickCultivation * (100 + data.rules.talents.back().cultivationBonus) / 100;
  EXPECT_EQ(out.cultivation, expected);
  EXPECT_EQ(out.stones, data.rules.tickStones.low);
  EXPECT_TRUE(out.realmRose);
  EXPECT_EQ(c.level, 1);
  EXPECT_EQ(c.onlineSeconds, 10);
  EXPECT_FALSE(out.battle);
}

TEST(ZoneTick, NoBattleWhileHurt) {
  const GameData& data = shippedData();
  Character c;
  c.health = 1;
  ScriptedRandom random{1, 100};  // stones, then the battle roll at its highest
  EXPECT_FALSE(cultivationTick(c, data, random, 10).battle);
}

TEST(ZoneBattle, AWinPaysAndDropsIntoTheBag) {
  const GameData& data = shippedData();
  Character c;
  c.health = attributesOf(c, data).health;
  c.equipment[0] = newRecord(def(20005), 1);  // strong enough for a wolf
  ScriptedRandom random{1, 100, 0};           // stones, battle roll, the first monster
  TickOutcome out = cultivationTick(c, data, random, 10);
  ASSERT_TRUE(out.battle);
  const BattleReport& b = *out.battle;
  EXPECT_TRUE(b.won);
  EXPECT_EQ(b.monster, data.rules.monsters[0].name);
  EXPECT_EQ(b.stones, data.rules.monsters[0].stones.low);
  // Low drop rolls take every drop.
  ASSERT_EQ(b.drops.size(), data.rules.monsters[0].drops.size());
  EXPECT_EQ(c.bag[0].id, data.rules.monsters[0].drops[0].id);
  EXPECT_NE(b.transcript.find("\r\n"), std::string::npos);
  EXPECT_NE(b.summary.find(b.monster), std::string::npos);
  EXPECT_EQ(b.summary.find("\r\n"), std::string::npos);
}

TEST(ZoneBattle, ALossLeavesTheCharacterAlive) {
  const GameData& data = shippedData();
  Monster dragon = data.rules.monsters.back();
  Character c;
  c.health = attributesOf(c, data).health;
  ScriptedRandom random;
  BattleReport b = fight(attributesOf(c, data), c.health, dragon, 20, random);
  EXPECT_FALSE(b.won);
  EXPECT_FALSE(settleBattle(c, b, dragon, data, random));
  EXPECT_EQ(c.health, 1);
  EXPECT_EQ(b.stones, 0);
  EXPECT_NE(b.transcript.find(b.summary), std::string::npos);
}

TEST(ZoneNames, AccountAndNameRules) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"abc123", true}, {"青云子", true}, {"青云Zi9", true}, {"", false},    {"a b", false},
      {"a_b", false},   {"，", false},    {"\xff", false},   {"'--", false}, {"一二三四五六七八九", false}};
  for (const Case& c : cases) EXPECT_EQ(isPlainName(c.text, 8), c.ok) << c.text;
  EXPECT_EQ(nameKey("QingYun"), nameKey("qingyun"));
}

TEST(ZonePasswords, SaltedSlowHashVerifies) {
  std::string a = hashPassword("秘密 pass\"word", 1000);
  std::string b = hashPassword("秘密 pass\"word", 1000);
  EXPECT_NE(a, b);  // a fresh salt every time
  EXPECT_EQ(a.rfind("pbkdf2-sha256$1000$", 0), 0U);
  EXPECT_EQ(a.find("秘密"), std::string::npos);
  EXPECT_TRUE(verifyPassword("秘密 pass\"word", a));
  EXPECT_FALSE(verifyPassword("秘密 pass\"wore", a));
  EXPECT_FALSE(verifyPassword("x", decoyPasswordHash(1000)));
  for (const char* stored : {"", "plain", "pbkdf2-sha256$x$00$00", "md5$1$00$00", "pbkdf2-sha256$1000$zz$00"})
    EXPECT_FALSE(verifyPassword("plain", stored)) << stored;
}

}  // namespace
}  // namespace qinglan::test
