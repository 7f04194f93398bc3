// A change the database did not take is not kept: for every action that
// changes a character, a write that fails (at BEGIN, in the middle, at
// COMMIT) leaves the player's state in memory and the database as they
// were, and the player hears that it failed. And every change that is
// kept has its ledger rows, so the ledger balances.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger_check.h"
#include "protocol/json_document.h"
#include "protocol/text.h"
#include "zone/game/game_request.h"
#include "zone/storage/sqlite_db.h"
#include "zone/storage/zone_store.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using namespace zone;
using K = MessageKind;

// Fields of a request; "@ID" stands for the bag slot that holds item ID.
using Fields = std::vector<std::string>;

class CommitOnTheZone : public ::testing::Test {
 protected:
  std::string slotOf(ZoneClient& client, const std::string& id) {
    const JsonDocument bag = request(client, "灵石_背包", {}, K::BagData);
    for (int slot = 1; slot <= kBagSlots; ++slot)
      if (bag.text("背包/" + std::to_string(slot) + "/ID") == id) return std::to_string(slot);
    ADD_FAILURE() << "no " << id << " in the bag";
    return "0";
  }

  void send(ZoneClient& client, const std::string& type, const Fields& given) {
    Fields f;
    for (const std::string& field : given)
      f.push_back(field.starts_with("@") ? slotOf(client, field.substr(1)) : field);
    client.forget();
    switch (f.size()) {
      case 0: client.send(type); break;
      case 1: client.send(type, {f[0]}); break;
      case 2: client.send(type, {f[0], f[1]}); break;
      default: client.send(type, {f[0], f[1], f[2]}); break;
    }
  }

  JsonDocument request(ZoneClient& client, const std::string& type, const Fields& fields, K answer) {
    send(client, type, fields);
    return messageDoc(client.waitFor(answer));
  }

  // What the player sees of the character: bag and stones, sheet, skills
  // and header.
  std::string seen(ZoneClient& client) {
    std::string all;
    for (auto [type, kind] : {std::pair{"灵石_背包", K::BagData}, std::pair{"人物属性", K::CharacterSheet},
                              std::pair{"专精_技能属性", K::SkillData}, std::pair{"基础三属性", K::BaseAttributes}}) {
      client.forget();
      client.send(type);
      auto m = client.waitFor(kind);
      all += m ? m->data + "\n" : std::string("(no answer)\n");
    }
    return all;
  }

  // What the database holds: characters, their items, the ledger, the
  // accounts' passwords and the mine's claims.
  std::string stored() {
    auto db = Database::open(zone.zone().dataDir() / ZoneStore::kFileName, true);
    if (!db) return db.error();
    std::string all;
    for (const char* sql :
         {"SELECT name || '|' || name_key || '|' || stones || '|' || cultivation || '|' || health || '|' || "
          "mastery_body || '|' || insight || '|' || sect || '|' || contribution FROM characters ORDER BY id",
          "SELECT character_id || '|' || place || '|' || item_id || '|' || count || '|' || level || '|' || durability "
          "FROM items ORDER BY character_id, place",
          "SELECT character_id || '|' || item_id || '|' || change || '|' || cause FROM ledger ORDER BY id",
          "SELECT password_hash FROM accounts ORDER BY id",
          "SELECT character_id || '|' || day FROM mine_claims ORDER BY character_id"}) {
      auto s = db->prepare(sql);
      while (s.step()) all += s.text(0) + "\n";
      all += "--\n";
    }
    return all;
  }

  ZoneHarness zone;
};

TEST_F(CommitOnTheZone, AChangeTheDatabaseDidNotTakeIsUndoneAndSaysSo) {
  struct Case {
    const char* what;
    DateTime day;
    std::vector<std::pair<std::string, Fields>> setup;  // done before, and kept
    std::string type;
    Fields fields;
    K answerKind;  // Purchase: the text; Misc: its 内容
    std::string failure;
  };
  const DateTime friday = kTestDay;
  const DateTime monday{2024, 3, 18, 10, 0, 0};
  const DateTime tuesday{2024, 3, 19, 10, 0, 0};
  const std::string kFailed(kStoreFailed);
  const std::vector<Case> cases = {
      {"buying", friday, {}, "物品_购买", {"10001", "2"}, K::Purchase, kFailed},
      {"selling", friday, {}, "物品_使用出售", {"出售", "@10001", "1"}, K::Misc, kFailed},
      {"using", friday, {{"物品_购买", {"10004", "2"}}}, "物品_使用出售", {"使用", "@10004", "1"}, K::Misc, kFailed},
      {"opening", friday, {{"物品_购买", {"50003", "1"}}}, "物品_使用出售", {"打开", "@50003", "1"}, K::Misc, kFailed},
      {"comprehending", friday, {}, "物品_使用出售", {"参悟", "@40011", "1"}, K::Misc, kFailed},
      {"equipping", friday, {}, "装备法宝", {"@20002"}, K::Misc, kFailed},
      {"taking off", friday, {}, "卸下法宝", {"武器"}, K::Misc, kFailed},
      {"a mastery", friday, {}, "专精", {"体质", "1"}, K::Misc, kFailed},
      {"refining", friday, {}, "法宝_强化_修理", {"强化", "@20012"}, K::Misc, "百宝仙的炉火熄了，请稍后再试。"},
      {"renaming", friday, {}, "户部_更改道号", {"紫霞仙子"}, K::Misc, "改名失败，请稍后再试。"},
      {"the password",
       friday,
       {},
       "户部_修改密码",
       {"new-password", testMachineCode(1)},
       K::Misc,
       "修改密码失败，请稍后再试。"},
      {"the tomb", tuesday, {}, "古墓", {}, K::Misc, kFailed},
      {"the mine", monday, {}, "挖矿游戏", {"100"}, K::Misc, "包工头不在，请稍后再试。"},
  };
  auto alice = zone.starter("alice", "青云子", 1);
  auto answerOf = [&](K kind) {
    auto m = alice->waitFor(kind);
    if (!m) return std::string("(no answer)");
    return kind == K::Purchase ? m->data : messageDoc(m).text("内容");
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    zone.clock.set(k.day);
    for (const auto& [type, fields] : k.setup) send(*alice, type, fields);
    for (WriteFault fault : {WriteFault::Begin, WriteFault::Write, WriteFault::Commit}) {
      SCOPED_TRACE(static_cast<int>(fault));
      const std::string seenBefore = seen(*alice);
      const std::string storedBefore = stored();
      zone.faults = fault;
      send(*alice, k.type, k.fields);
      EXPECT_EQ(answerOf(k.answerKind), k.failure);
      zone.faults = WriteFault::None;
      EXPECT_EQ(seen(*alice), seenBefore) << "the player's state in memory";
      EXPECT_EQ(stored(), storedBefore) << "the database";
    }
    // Without the fault the same action goes through: each case changes
    // something.
    const std::string storedBefore = stored();
    send(*alice, k.type, k.fields);
    EXPECT_NE(answerOf(k.answerKind), k.failure);
    EXPECT_NE(stored(), storedBefore);
  }
  EXPECT_TRUE(ledgerBalances(zone.zone().dataDir()));
}

TEST_F(CommitOnTheZone, AFailedTradeLeavesBothSidesAsTheyWere) {
  auto alice = zone.starter("alice", "青云子", 1);
  auto bob = zone.starter("bob", "紫霞仙子", 2);
  request(*alice, "物品_购买", {"30024", "4"}, K::Purchase);  // 交易凭证, one for each trade
  // Up to both sides' offers shown: the trade is open and its voucher paid.
  auto offer = [&] {
    send(*alice, "交易申请", {"紫霞仙子"});
    ASSERT_TRUE(bob->waitFor(K::TradeAsk));
    send(*bob, "交易_是否同意", {"同意"});
    ASSERT_TRUE(alice->waitFor(K::TradeEnter));
    const std::string sword = slotOf(*alice, "20002");
    alice->send("交易_确认", {R"({"1":{"背包ID":")" + sword +
                              R"(","ID":"20002","类型":"2","数量":"1","耐久":"0","数值":"0"},"灵石":"0"})"});
    ASSERT_TRUE(bob->waitFor(K::TradeContent));
    bob->send("交易_确认", {R"({"灵石":"300"})"});
    ASSERT_TRUE(alice->waitFor(K::TradeContent));
  };
  auto settle = [&] {
    alice->forget();
    bob->forget();
    alice->send("交易_结算");
    bob->send("交易_结算");
  };
  for (WriteFault fault : {WriteFault::Begin, WriteFault::Write, WriteFault::Commit}) {
    SCOPED_TRACE(static_cast<int>(fault));
    offer();
    const std::string aliceBefore = seen(*alice);
    const std::string bobBefore = seen(*bob);
    const std::string storedBefore = stored();
    zone.faults = fault;
    settle();
    for (ZoneClient* side : {alice.get(), bob.get()}) {
      auto answer = side->waitFor(K::Misc);
      EXPECT_EQ(messageDoc(answer).text("类型"), "交易失败");
      EXPECT_EQ(messageDoc(answer).text("内容"), "交易失败，请稍后再试。");
    }
    zone.faults = WriteFault::None;
    EXPECT_EQ(seen(*alice), aliceBefore);
    EXPECT_EQ(seen(*bob), bobBefore);
    EXPECT_EQ(stored(), storedBefore);
  }
  offer();
  settle();
  EXPECT_EQ(messageDoc(alice->waitFor(K::Misc)).text("类型"), "交易成功");
  EXPECT_TRUE(ledgerBalances(zone.zone().dataDir()));
}

}  // namespace
}  // namespace qinglan::test
