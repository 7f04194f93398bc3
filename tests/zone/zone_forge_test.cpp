// 百宝仙's forge: refining by the odds of the treasure's level, refusals
// that change nothing, repairs, and durability worn away in battles; then
// the same over the protocol, with what reaches the database.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "protocol/json_document.h"
#include "protocol/random.h"
#include "protocol/text.h"
#include "zone/rules/bag.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/cultivation_tick.h"
#include "zone/rules/forge.h"
#include "zone/storage/sqlite_db.h"
#include "zone/storage/zone_store.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using namespace zone;
using K = MessageKind;

class ZoneForge : public ::testing::Test {
 protected:
  const GameData& data = shippedData();
  Character c;
  ScriptedRandom random;

  void give(int slot, int id) { c.bag[static_cast<std::size_t>(slot - 1)] = newRecord(*data.item(id), 1); }
  const RefineStep& step(int level) const { return data.rules.refine[static_cast<std::size_t>(level)]; }
};

TEST_F(ZoneForge, EachRollOfALevelGivesItsOutcomeAndCostsTheLevelsStones) {
  const RefineStep& one = step(1);
  ASSERT_GT(one.down, 0);
  ASSERT_GT(one.destroy, 0);
  ASSERT_LT(one.success + one.down + one.destroy, 100) << "a plain failure is possible";
  struct Case {
    int roll;
    std::string_view says;
    int levelAfter;  // -1: the treasure is gone
  };
  const Case cases[] = {
      {1, kRefineSucceeded, 2},
      {one.success, kRefineSucceeded, 2},
      {one.success + 1, kRefineFell, 0},
      {one.success + one.down, kRefineFell, 0},
      {one.success + one.down + 1, kRefineDestroyed, -1},
      {one.success + one.down + one.destroy, kRefineDestroyed, -1},
      {one.success + one.down + one.destroy + 1, kRefineFailed, 1},
      {100, kRefineFailed, 1},
  };
  for (const Case& k : cases) {
    c = Character{};
    c.stones = one.stones + 7;
    give(4, 20002);
    c.bag[3].level = 1;
    random.push(k.roll);
    ActionOutcome out = refineTreasure(c, data, "4", random);
    EXPECT_TRUE(out.changed) << k.roll;
    EXPECT_EQ(out.kind, kRefineKind);
    EXPECT_EQ(out.text, k.says) << k.roll;
    EXPECT_EQ(c.stones, 7) << "the stones go whatever the outcome";
    if (k.levelAfter < 0) {
      EXPECT_TRUE(c.bag[3].empty()) << k.roll;
    } else {
      EXPECT_EQ(c.bag[3].id, 20002);
      EXPECT_EQ(c.bag[3].level, k.levelAfter) << k.roll;
      EXPECT_EQ(c.bag[3].durability, data.item(20002)->durability);
    }
  }
}

TEST_F(ZoneForge, ATreasureAtLevelZeroNeverFallsBelowIt) {
  ASSERT_EQ(step(0).down, 0);
  c.stones = step(0).stones;
  give(1, 20001);
  random.push(100);
  EXPECT_EQ(refineTreasure(c, data, "1", random).text, kRefineFailed);
  EXPECT_EQ(c.bag[0].level, 0);
}

TEST_F(ZoneForge, RefusalsChangeNothing) {
  give(1, 20002);
  give(2, 10001);
  give(3, 20012);
  c.bag[2].level = static_cast<int>(data.rules.refine.size());  // at the top
  give(5, 20005);
  c.bag[4].durability = 1;
  c.stones = step(0).stones - 1;
  struct Case {
    bool refine;
    const char* slot;
    const char* says;
  };
  const Case cases[] = {
      {true, "", "背包中没有这件法宝"},
      {true, "0", "背包中没有这件法宝"},
      {true, "81", "背包中没有这件法宝"},
      {true, "4", "背包中没有这件法宝"},
      {true, "1x", "背包中没有这件法宝"},
      {true, "2", "不是法宝，无法精炼"},
      {true, "3", "最高等级"},
      {true, "1", "灵石不足，精炼青锋剑需要100灵石"},
      {false, "4", "背包中没有这件法宝"},
      {false, "2", "不是法宝，无法修理"},
      {false, "1", "完好无损"},
      {false, "5", "灵石不足，修理轩辕剑需要"},
  };
  for (const Case& k : cases) {
    const Character before = c;
    ActionOutcome out = k.refine ? refineTreasure(c, data, k.slot, random) : repairTreasure(c, data, k.slot);
    EXPECT_FALSE(out.changed) << k.slot;
    EXPECT_EQ(out.kind, k.refine ? kRefineRefusalKind : kRepairKind) << "a refusal plays no light";
    EXPECT_NE(out.text.find(k.says), std::string::npos) << out.text;
    EXPECT_EQ(c.bag, before.bag);
    EXPECT_EQ(c.stones, before.stones);
  }
}

TEST_F(ZoneForge, RepairPaysForTheMissingPointsAndSendsTheBag) {
  give(1, 20002);
  c.bag[0].durability = 40;
  c.bag[0].level = 3;
  const long long cost = (data.item(20002)->durability - 40) * data.rules.repairStonesPerPoint;
  c.stones = cost + 5;
  ActionOutcome out = repairTreasure(c, data, "1");
  ASSERT_TRUE(out.changed) << out.text;
  EXPECT_EQ(out.kind, kRepairKind);
  EXPECT_TRUE(out.pushBag);
  EXPECT_EQ(c.stones, 5);
  EXPECT_EQ(c.bag[0].durability, data.item(20002)->durability);
  EXPECT_EQ(c.bag[0].level, 3);
  EXPECT_NE(out.text.find(std::to_string(cost) + "灵石"), std::string::npos) << out.text;
}

TEST_F(ZoneForge, BattlesWearTheWornTreasuresUntilTheyGiveNothing) {
  ASSERT_GT(data.rules.battleWear, 0);
  const Attributes bare = attributesOf(c, data);
  c.equipment[0] = newRecord(*data.item(20005), 1);
  c.equipment[0].durability = data.rules.battleWear + 1;
  give(1, 20002);  // in the bag: not worn by battles
  c.health = attributesOf(c, data).health;
  const Attributes armed = attributesOf(c, data);
  ASSERT_GT(armed.martial, bare.martial);

  ScriptedRandom battle{1, 100, 0};  // stones, the battle roll, the first monster
  ASSERT_TRUE(cultivationTick(c, data, battle, 10).treasuresWorn);
  EXPECT_EQ(c.equipment[0].durability, 1);
  EXPECT_EQ(attributesOf(c, data).martial, armed.martial);

  ScriptedRandom again{1, 100, 0};
  ASSERT_TRUE(cultivationTick(c, data, again, 10).treasuresWorn);
  EXPECT_EQ(c.equipment[0].durability, 0);
  EXPECT_EQ(attributesOf(c, data).martial, bare.martial) << "worn out, it waits for a repair";
  EXPECT_EQ(c.bag[0].durability, data.item(20002)->durability);
  ScriptedRandom third{1, 100, 0};
  EXPECT_FALSE(cultivationTick(c, data, third, 10).treasuresWorn) << "nothing left to wear";

  ScriptedRandom quiet{1, 1};  // no battle
  c.equipment[0].durability = 5;
  EXPECT_FALSE(cultivationTick(c, data, quiet, 10).treasuresWorn);
  EXPECT_EQ(c.equipment[0].durability, 5);
}

JsonDocument dataOf(const std::optional<ZoneMessage>& m) {
  JsonDocument doc;
  if (m) doc.parse(m->data);
  return doc;
}

class ZoneForgeProtocol : public ::testing::Test {
 protected:
  // Bought at the shop, in the first free slot (3: the pack and the herbs
  // fill 1 and 2).
  std::string buy(ZoneClient& client, const char* id) {
    client.send("物品_购买", {id, "1"});
    EXPECT_NE(client.waitFor(K::Purchase)->data.find("购买成功"), std::string::npos);
    JsonDocument bag = dataOf(client.waitFor(K::BagData));
    for (int n = 1; n <= 80; ++n)
      if (bag.text("背包/" + std::to_string(n) + "/ID") == id) return std::to_string(n);
    return {};
  }
  JsonDocument bag(ZoneClient& client) {
    client.send("灵石_背包");
    return dataOf(client.waitFor(K::BagData));
  }
  // The durability of the one item of this ID in the database; -1 without one.
  long long storedDurability(int itemId) {
    auto db = Database::open(zone.zone().dataDir() / ZoneStore::kFileName, true);
    EXPECT_TRUE(db) << db.error();
    if (!db) return -1;
    auto s = db->prepare("SELECT durability FROM items WHERE item_id = ?1");
    s.bind(1, itemId);
    return s.step() ? s.integer(0) : -1;
  }

  ZoneHarness zone;
};

TEST_F(ZoneForgeProtocol, RefineAnswersWithTheLightsKindAndKeepsTheBagForTheClientToAsk) {
  auto client = zone.player("alice", "青云子", 1);
  const std::string slot = buy(*client, "20001");
  ASSERT_FALSE(slot.empty());
  const long long stones = leadingInteger(bag(*client).text("灵石"));

  zone.random.push({1});
  client->send("法宝_强化_修理", {"强化", slot});
  JsonDocument outcome = dataOf(client->next());
  EXPECT_EQ(outcome.text("类型"), "强化");
  EXPECT_EQ(outcome.text("内容"), "强化成功。");
  EXPECT_TRUE(client->collect(std::chrono::milliseconds(100)).empty()) << "the forge asks for the bag itself";
  JsonDocument after = bag(*client);
  EXPECT_EQ(after.text("背包/" + slot + "/数值"), "1");
  EXPECT_EQ(leadingInteger(after.text("灵石")), stones - shippedData().rules.refine[0].stones);

  // Worn, the treasure is no longer in its bag slot.
  client->send("装备法宝", {slot});
  ASSERT_TRUE(client->waitFor(K::BaseAttributes));  // the last of what equipping sends
  client->forget();
  client->send("法宝_强化_修理", {"强化", slot});
  JsonDocument refused = dataOf(client->next());
  EXPECT_EQ(refused.text("类型"), "精炼");
  EXPECT_EQ(refused.text("内容"), "背包中没有这件法宝。");
  client->send("法宝_强化_修理", {"熔炼", "1"});
  EXPECT_EQ(dataOf(client->next()).text("类型"), "法宝");
}

TEST_F(ZoneForgeProtocol, BattleWearReachesTheDatabaseAndARepairRestoresIt) {
  const int maxDurability = shippedData().item(20001)->durability;
  std::string slot;
  {
    auto client = zone.player("alice", "青云子", 1);
    slot = buy(*client, "20001");
    client->send("装备法宝", {slot});
    ASSERT_TRUE(client->waitFor(K::BaseAttributes));  // the last of what equipping sends
    client->forget();
    // The worn sword's durability after each round; the database follows
    // within the save rounds, battles without drops included.
    std::vector<long long> worn{maxDurability};
    for (int round = 1; round <= zone::kProgressSaveRounds + 2; ++round) {
      // Every pick at its top: a battle while health allows, no drops.
      for (int i = 0; i < 40; ++i) zone.random.push({100});
      zone.zone().tickNow();
      client->send("人物属性");
      worn.push_back(leadingInteger(dataOf(client->waitFor(K::CharacterSheet)).text("法宝/武器/耐久")));
      const std::vector<long long> recent(worn.end() - std::min<std::ptrdiff_t>(worn.size(), zone::kProgressSaveRounds),
                                          worn.end());
      const long long onDisk = storedDurability(20001);
      EXPECT_NE(std::find(recent.begin(), recent.end(), onDisk), recent.end())
          << "round " << round << ": " << onDisk << " on disk, " << ::testing::PrintToString(recent) << " in play";
    }
    ASSERT_LE(worn.back(), maxDurability - 2 * shippedData().rules.battleWear) << "battles wore the sword";
    client->send("卸下法宝", {"武器"});
    ASSERT_TRUE(client->waitFor(K::BagData));
    client->close();
  }
  auto client = zone.connect();
  ASSERT_EQ(client->signIn("alice", "pw-alice", testMachineCode(1)), "登陆成功");
  JsonDocument before = bag(*client);
  ASSERT_EQ(before.text("背包/" + slot + "/ID"), "20001");
  const int worn = static_cast<int>(leadingInteger(before.text("背包/" + slot + "/耐久")));
  ASSERT_LT(worn, maxDurability);

  client->send("法宝_强化_修理", {"修理", slot});
  // The bag first: the notice holds back what follows it on the client.
  JsonDocument refreshed = dataOf(client->next());
  EXPECT_EQ(refreshed.text("背包/" + slot + "/耐久"), std::to_string(maxDurability));
  JsonDocument notice = dataOf(client->next());
  EXPECT_EQ(notice.text("类型"), "修理");
  EXPECT_NE(notice.text("内容").find("修理完成"), std::string::npos);
  EXPECT_EQ(leadingInteger(refreshed.text("灵石")),
            leadingInteger(before.text("灵石")) - (maxDurability - worn) * shippedData().rules.repairStonesPerPoint);
  EXPECT_EQ(storedDurability(20001), maxDurability);
}

}  // namespace
}  // namespace qinglan::test
