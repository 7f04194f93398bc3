// Trading between two players: the offer's checks against the bag, the
// exchange that moves everything or nothing, then the protocol with two
// clients, with what reaches the database, and many trades while one side
// drops at moments an injected random source picks.

#include <gtest/gtest.h>

#include <random>

#include "protocol/json_document.h"
#include "zone/rules/bag.h"
#include "zone/rules/trade.h"
#include "zone/storage/sqlite_db.h"
#include "zone/storage/zone_store.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using namespace zone;
using K = MessageKind;

std::string place(int n, std::string_view slot, std::string_view id, std::string_view count) {
  return "\"" + std::to_string(n) + "\":{\"背包ID\":\"" + std::string(slot) + "\",\"ID\":\"" + std::string(id) +
         "\",\"类型\":\"1\",\"数量\":\"" + std::string(count) + "\",\"耐久\":\"0\",\"数值\":\"0\"}";
}
std::string offer(const std::vector<std::string>& places, std::string_view stones) {
  std::string text = "{";
  for (const std::string& p : places) text += p + ",";
  return text + "\"灵石\":\"" + std::string(stones) + "\"}";
}

class ZoneTradeRules : public ::testing::Test {
 protected:
  ZoneTradeRules() {
    c.stones = 500;
    put(c, 1, 10001, 5);  // 止血草
    put(c, 2, 10008, 1);  // bound
    put(c, 3, 50003, 1);  // a box: kind 5
    put(c, 4, 20002, 1);  // a treasure
  }
  void put(Character& who, int slot, int id, long long count) {
    who.bag[static_cast<std::size_t>(slot - 1)] = newRecord(*data.item(id), count);
  }
  // A place of the offer as the partner is shown it: the bag index's record, `count` of it.
  static TradePlace shown(const Character& who, int index, long long count) {
    ItemRecord item = who.bag[static_cast<std::size_t>(index)];
    item.count = count;
    return {index, item};
  }
  const GameData& data = shippedData();
  Character c;
};

TEST_F(ZoneTradeRules, AnOfferIsCheckedAgainstTheBagAndTheRules) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {"items and stones", offer({place(1, "1", "10001", "5"), place(2, "4", "20002", "1")}, "500"), true},
      {"nothing at all", offer({}, "0"), true},
      {"more than the slot holds", offer({place(1, "1", "10001", "6")}, "0"), false},
      {"an item the slot does not hold", offer({place(1, "1", "10002", "1")}, "0"), false},
      {"an empty slot", offer({place(1, "9", "10001", "1")}, "0"), false},
      {"a bound item", offer({place(1, "2", "10008", "1")}, "0"), false},
      {"a kind-5 item", offer({place(1, "3", "50003", "1")}, "0"), false},
      {"one slot twice", offer({place(1, "1", "10001", "2"), place(2, "1", "10001", "2")}, "0"), false},
      {"no amount", offer({place(1, "1", "10001", "0")}, "0"), false},
      {"a slot outside the bag", offer({place(1, "81", "10001", "1")}, "0"), false},
      {"stones one above those held", offer({}, "501"), false},
      {"negative stones", offer({}, "-1"), false},
      {"not JSON", "{\"1\":", false},
  };
  for (const Case& k : cases) {
    OfferCheck check = checkOffer(c, k.text, data);
    EXPECT_EQ(check.offer.has_value(), k.accepted) << k.name << ": " << check.refusal;
    if (!k.accepted) {
      EXPECT_FALSE(check.refusal.empty()) << k.name;
    }
  }
}

TEST_F(ZoneTradeRules, TheExchangeMovesEverythingOrNothing) {
  Character other;
  other.stones = 100;
  put(other, 1, 10001, 9998);
  c.bag[3].level = 3;
  c.bag[3].durability = 7;
  TradeOffer fromC{{shown(c, 0, 3), shown(c, 3, 1)}, 200};
  TradeOffer fromOther{{}, 100};

  Character a = c, b = other;
  ASSERT_EQ(exchangeOffers(a, fromC, b, fromOther, data), std::nullopt);
  EXPECT_EQ(a.stones, 500 - 200 + 100);
  EXPECT_EQ(b.stones, 100 - 100 + 200);
  EXPECT_EQ(a.bag[0].count, 2);
  EXPECT_TRUE(a.bag[3].empty());
  long long herbs = 0;
  const ItemRecord* sword = nullptr;
  for (const ItemRecord& r : b.bag) {
    if (r.id == 10001) herbs += r.count;
    if (r.id == 20002) sword = &r;
  }
  EXPECT_EQ(herbs, 9998 + 3) << "stacks fill up and spill into a new slot";
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->level, 3) << "a treasure keeps its level and wear";
  EXPECT_EQ(sword->durability, 7);

  // Gone since it was offered, or no room: nobody changes.
  Character sold = c;
  sold.bag[0].count = 2;
  a = sold, b = other;
  EXPECT_TRUE(exchangeOffers(a, fromC, b, fromOther, data).has_value());
  EXPECT_EQ(a.stones, sold.stones);
  EXPECT_EQ(b.stones, other.stones);

  Character full = other;
  for (int s = 1; s <= kBagSlots; ++s) put(full, s, 30004, 1);
  a = c, b = full;
  EXPECT_TRUE(exchangeOffers(a, TradeOffer{{shown(c, 3, 1)}, 0}, b, fromOther, data).has_value());
  EXPECT_EQ(a.bag, c.bag);
  EXPECT_EQ(b.bag, full.bag);
  EXPECT_EQ(b.stones, full.stones);
}

// What the partner was shown is what changes hands: the same item id in the
// slot is not enough once its level, wear or kind differ.
TEST_F(ZoneTradeRules, AnItemChangedSinceItWasShownIsNotHandedOver) {
  c.bag[3].level = 3;
  const TradeOffer sword{{shown(c, 3, 1)}, 0};
  struct Case {
    const char* name;
    void (*change)(ItemRecord&);
    bool settles;
  };
  const Case cases[] = {
      {"unchanged", [](ItemRecord&) {}, true},
      {"another level (a plain twin swapped in)", [](ItemRecord& r) { r.level = 0; }, false},
      {"refined further", [](ItemRecord& r) { r.level = 4; }, false},
      {"worn", [](ItemRecord& r) { r.durability -= 1; }, false},
      {"another kind", [](ItemRecord& r) { r.kind += 1; }, false},
      {"gone", [](ItemRecord& r) { r = ItemRecord{}; }, false},
  };
  for (const Case& k : cases) {
    Character a = c;
    k.change(a.bag[3]);
    const Character before = a;
    Character b;
    const bool settled = !exchangeOffers(a, sword, b, TradeOffer{}, data).has_value();
    EXPECT_EQ(settled, k.settles) << k.name;
    if (!settled) {
      EXPECT_EQ(a.bag, before.bag) << k.name;
      EXPECT_TRUE(b.bag[0].empty()) << k.name;
    } else {
      EXPECT_EQ(b.bag[0].level, 3) << k.name;
    }
  }
  // Part of a stack may still go: the rest of it is the same herb.
  Character a = c;
  const TradeOffer herbs{{shown(c, 0, 2)}, 0};
  a.bag[0].count = 3;
  Character b;
  EXPECT_EQ(exchangeOffers(a, herbs, b, TradeOffer{}, data), std::nullopt);
  EXPECT_EQ(a.bag[0].count, 1);
}

TEST(ZoneTradeBook, ClosingEndsTheTradeForBothAndForgetsTheQuestions) {
  TradeBook book;
  book.ask("a", "b");
  book.ask("c", "b");
  EXPECT_EQ(book.takeAsk("b"), "c") << "a later question replaces the earlier one";
  EXPECT_EQ(book.takeAsk("b"), std::nullopt);
  book.open("a", "b");
  EXPECT_TRUE(book.trading("a"));
  EXPECT_TRUE(book.trading("b"));
  book.ask("d", "a");
  EXPECT_EQ(book.close("b"), "a");
  EXPECT_FALSE(book.trading("a"));
  EXPECT_FALSE(book.trading("b"));
  EXPECT_EQ(book.takeAsk("a"), "d") << "only questions to or from b go";
  EXPECT_EQ(book.close("a"), std::nullopt);
}

JsonDocument tradeData(const std::optional<ZoneMessage>& m) {
  JsonDocument doc;
  if (m) doc.parse(m->data);
  return doc;
}

class ZoneTradeProtocol : public ::testing::Test {
 protected:
  // The misc message's 类型 and 内容 of the next misc message.
  static std::pair<std::string, std::string> misc(ZoneClient& client) {
    JsonDocument m = tradeData(client.waitFor(K::Misc));
    return {m.text("类型"), m.text("内容")};
  }
  static JsonDocument bag(ZoneClient& client) {
    client.forget();
    client.send("灵石_背包");
    return tradeData(client.waitFor(K::BagData));
  }
  static long long held(const JsonDocument& bag, const std::string& id) {
    long long n = 0;
    for (int s = 1; s <= kBagSlots; ++s)
      if (bag.text("背包/" + std::to_string(s) + "/ID") == id)
        n += std::stoll(bag.text("背包/" + std::to_string(s) + "/数量"));
    return n;
  }
  static long long herbs(const JsonDocument& bag) { return held(bag, "10001"); }
  static long long vouchers(const JsonDocument& bag) { return held(bag, "30024"); }
  static long long stones(const JsonDocument& bag) { return std::stoll(bag.text("灵石")); }
  // Alice applies, Bob agrees: both are in the trade window.
  static void open(ZoneClient& alice, ZoneClient& bob) {
    alice.send("交易申请", {"玄真"});
    EXPECT_EQ(misc(alice).second, "交易申请已发给玄真，等待对方同意。");
    auto ask = bob.waitFor(K::TradeAsk);
    ASSERT_TRUE(ask);
    EXPECT_NE(ask->data.find("青云子"), std::string::npos);
    bob.send("交易_是否同意", {"同意"});
    auto aliceIn = alice.waitFor(K::TradeEnter);
    auto bobIn = bob.waitFor(K::TradeEnter);
    ASSERT_TRUE(aliceIn && bobIn);
    EXPECT_EQ(aliceIn->data, "玄真");
    EXPECT_EQ(bobIn->data, "青云子");
  }
  // A player with 交易凭证 to apply with.
  std::unique_ptr<ZoneClient> trader(const std::string& account, const std::string& name, int machine,
                                     int vouchers = 3) {
    auto client = zone.player(account, name, machine);
    client->send("物品_购买", {"30024", std::to_string(vouchers)});
    EXPECT_TRUE(client->waitFor(K::Purchase));
    return client;
  }
  long long storedStones(const std::string& name) {
    auto db = Database::open(zone.zone().dataDir() / ZoneStore::kFileName, true);
    EXPECT_TRUE(db) << db.error();
    if (!db) return -1;
    auto s = db->prepare("SELECT stones FROM characters WHERE name = ?1");
    s.bind(1, name);
    return s.step() ? s.integer(0) : -1;
  }

  ZoneHarness zone;
};

TEST_F(ZoneTradeProtocol, HerbsForStonesBothWaysWithTheBagsAndTheDatabaseAfter) {
  auto alice = trader("alice", "青云子", 1);
  auto bob = trader("bob", "玄真", 2);
  const long long aliceStones = stones(bag(*alice));
  const long long bobStones = stones(bag(*bob));
  open(*alice, *bob);

  alice->send("交易_确认", {offer({place(1, "2", "10001", "2")}, "0")});
  JsonDocument shown = tradeData(bob->waitFor(K::TradeContent));
  EXPECT_EQ(shown.text("1/ID"), "10001");
  EXPECT_EQ(shown.text("1/数量"), "2");
  EXPECT_EQ(shown.text("1/类型"), "1");
  EXPECT_EQ(shown.text("2/ID"), "0");
  EXPECT_EQ(shown.memberNames(), (std::vector<std::string>{"1", "2", "3", "4", "5", "灵石"}));
  bob->send("交易_确认", {offer({}, "300")});
  EXPECT_EQ(tradeData(alice->waitFor(K::TradeContent)).text("灵石"), "300");

  alice->send("交易_结算");
  bob->send("交易_结算");
  EXPECT_EQ(misc(*alice).first, "交易成功");
  EXPECT_EQ(misc(*bob).first, "交易成功");

  JsonDocument aliceBag = bag(*alice);
  JsonDocument bobBag = bag(*bob);
  EXPECT_EQ(herbs(aliceBag), 3);
  EXPECT_EQ(herbs(bobBag), 7);
  EXPECT_EQ(stones(aliceBag), aliceStones + 300);
  EXPECT_EQ(stones(bobBag), bobStones - 300);
  EXPECT_EQ(storedStones("青云子"), aliceStones + 300) << "settled in the database at once";
  EXPECT_EQ(storedStones("玄真"), bobStones - 300);
}

TEST_F(ZoneTradeProtocol, ApplicationsTheZoneRefuses) {
  auto alice = trader("alice", "青云子", 1);
  auto bob = trader("bob", "玄真", 2);
  auto carol = trader("carol", "紫霞", 3);
  alice->send("交易申请", {"无此人"});
  EXPECT_EQ(misc(*alice).second, "道号为无此人的道友不在线，无法交易。");
  alice->send("交易申请", {"青云子"});
  EXPECT_EQ(misc(*alice).second, "不能与自己交易。");
  bob->send("交易_是否同意", {"同意"});  // nobody asked
  open(*alice, *bob);
  carol->send("交易申请", {"玄真"});
  EXPECT_EQ(misc(*carol).second, "对方正在交易中，请稍后再试。");
  alice->send("交易申请", {"紫霞"});
  EXPECT_EQ(misc(*alice).second, "您正在交易中，请先完成当前交易。");
  // Settling before both offers are shown does nothing.
  alice->send("交易_结算");
  EXPECT_EQ(misc(*alice).second, "双方都确认交易内容后才能交易。");
  // A refusal is passed on.
  alice->send("交易_退出");
  EXPECT_EQ(misc(*bob).first, "交易失败");
  carol->send("交易申请", {"玄真"});
  EXPECT_EQ(misc(*carol).second, "交易申请已发给玄真，等待对方同意。");
  ASSERT_TRUE(bob->waitFor(K::TradeAsk));
  bob->send("交易_是否同意", {"不同意"});
  EXPECT_EQ(misc(*carol).second, "玄真拒绝了您的交易申请。");
}

// Two identical swords, one refined and offered; once Bob has seen it,
// Alice wears it, so the plain twin drops into the offered slot. Bob must
// not get the plain one for what he agreed to.
TEST_F(ZoneTradeProtocol, ASwordSwappedAfterItWasShownIsNotHandedOver) {
  auto alice = trader("alice", "青云子", 1);
  auto bob = zone.player("bob", "玄真", 2);
  auto swordSlots = [&](const JsonDocument& b) {
    std::vector<std::string> slots;
    for (int s = 1; s <= kBagSlots; ++s)
      if (b.text("背包/" + std::to_string(s) + "/ID") == "20001") slots.push_back(std::to_string(s));
    return slots;
  };
  for (int n = 0; n < 2; ++n) {
    alice->send("物品_购买", {"20001", "1"});
    ASSERT_TRUE(alice->waitFor(K::Purchase));
  }
  const std::vector<std::string> twins = swordSlots(bag(*alice));
  ASSERT_EQ(twins.size(), 2u);
  const std::string& offered = twins[0];
  alice->send("装备法宝", {twins[1]});  // the plain twin is worn
  ASSERT_TRUE(alice->waitFor(K::BaseAttributes));
  alice->forget();
  zone.random.push({1});
  alice->send("法宝_强化_修理", {"强化", offered});
  ASSERT_EQ(tradeData(alice->waitFor(K::Misc)).text("内容"), "强化成功。");
  const long long bobStones = stones(bag(*bob));

  open(*alice, *bob);
  alice->send("交易_确认", {"{\"1\":{\"背包ID\":\"" + offered +
                            "\",\"ID\":\"20001\",\"类型\":\"2\",\"数量\":\"1\",\"耐久\":\"0\",\"数值\":\"0\"},"
                            "\"灵石\":\"0\"}"});
  JsonDocument shown = tradeData(bob->waitFor(K::TradeContent));
  ASSERT_EQ(shown.text("1/ID"), "20001");
  EXPECT_EQ(shown.text("1/数值"), "1") << "Bob sees the refined sword";
  bob->send("交易_确认", {offer({}, "50")});
  ASSERT_TRUE(alice->waitFor(K::TradeContent));

  alice->forget();
  alice->send("装备法宝", {offered});
  ASSERT_TRUE(alice->waitFor(K::BaseAttributes));
  alice->send("交易_结算");
  bob->send("交易_结算");
  auto [kind, text] = misc(*bob);
  EXPECT_EQ(kind, "交易失败");
  EXPECT_EQ(text, "交易的物品或灵石已有变动，交易取消。");
  EXPECT_TRUE(swordSlots(bag(*bob)).empty()) << "no plain sword for a refined one";
  EXPECT_EQ(stones(bag(*bob)), bobStones);
  EXPECT_EQ(swordSlots(bag(*alice)).size(), 1u) << "the plain twin stays with Alice";
}

TEST_F(ZoneTradeProtocol, AnOfferThatLiesEndsTheTradeForBoth) {
  auto alice = trader("alice", "青云子", 1);
  auto bob = trader("bob", "玄真", 2);
  open(*alice, *bob);
  alice->send("交易_确认", {offer({place(1, "2", "10001", "50")}, "0")});
  EXPECT_EQ(misc(*alice).first, "交易失败");
  EXPECT_EQ(misc(*bob).first, "交易失败");
  EXPECT_EQ(herbs(bag(*alice)), 5);
}

TEST_F(ZoneTradeProtocol, ASignOutCancelsForBothWithNothingMoved) {
  auto alice = trader("alice", "青云子", 1);
  auto bob = trader("bob", "玄真", 2);
  const long long bobStones = stones(bag(*bob));
  open(*alice, *bob);
  alice->send("交易_确认", {offer({place(1, "2", "10001", "5")}, "0")});
  bob->send("交易_确认", {offer({}, "100")});
  ASSERT_TRUE(alice->waitFor(K::TradeContent));
  bob->send("交易_结算");
  alice->close();
  auto [kind, text] = misc(*bob);
  EXPECT_EQ(kind, "交易失败");
  EXPECT_EQ(text, "对方已下线，交易取消。");
  EXPECT_EQ(stones(bag(*bob)), bobStones);
  EXPECT_EQ(herbs(bag(*bob)), 5);

  auto back = zone.connect();
  ASSERT_EQ(back->signIn("alice", "pw-alice", testMachineCode(1)), "登陆成功");
  EXPECT_EQ(herbs(bag(*back)), 5);
  back->send("交易_结算");
  EXPECT_EQ(misc(*back).first, "交易失败") << "the trade is gone";
}

TEST_F(ZoneTradeProtocol, TheApplicantGivesUpOneVoucherWhenTheTradeOpens) {
  auto alice = trader("alice", "青云子", 1, 1);
  auto bob = trader("bob", "玄真", 2, 0);
  auto carol = zone.player("carol", "紫霞", 3);
  carol->send("交易申请", {"玄真"});
  EXPECT_EQ(misc(*carol).second, "背包中没有交易凭证，无法交易。");
  EXPECT_FALSE(bob->waitFor(K::TradeAsk, std::chrono::milliseconds(300))) << "no question without a voucher";

  // A refusal costs nothing.
  alice->send("交易申请", {"玄真"});
  EXPECT_EQ(misc(*alice).second, "交易申请已发给玄真，等待对方同意。");
  ASSERT_TRUE(bob->waitFor(K::TradeAsk));
  bob->send("交易_是否同意", {"不同意"});
  EXPECT_EQ(misc(*alice).second, "玄真拒绝了您的交易申请。");
  EXPECT_EQ(vouchers(bag(*alice)), 1);

  // The voucher sold while the question is open: the trade does not open.
  alice->send("交易申请", {"玄真"});
  EXPECT_EQ(misc(*alice).second, "交易申请已发给玄真，等待对方同意。");
  ASSERT_TRUE(bob->waitFor(K::TradeAsk));
  const JsonDocument aliceBag = bag(*alice);
  std::string slot;
  for (int s = 1; s <= kBagSlots && slot.empty(); ++s)
    if (aliceBag.text("背包/" + std::to_string(s) + "/ID") == "30024") slot = std::to_string(s);
  alice->send("物品_使用出售", {"出售", slot, "1"});
  EXPECT_EQ(misc(*alice).first, "出售");
  bob->send("交易_是否同意", {"同意"});
  EXPECT_EQ(misc(*alice).second, "背包中没有交易凭证，无法交易。");
  EXPECT_EQ(misc(*bob).second, "对方没有交易凭证，交易未能开始。");
  EXPECT_FALSE(alice->waitFor(K::TradeEnter, std::chrono::milliseconds(300)));

  // Agreed with a voucher in the bag: it goes as the trade opens.
  alice->send("物品_购买", {"30024", "1"});
  ASSERT_TRUE(alice->waitFor(K::Purchase));
  open(*alice, *bob);
  EXPECT_EQ(vouchers(bag(*alice)), 0);
  EXPECT_EQ(vouchers(bag(*bob)), 0);
}

// Many trades while Alice drops at moments a seeded generator picks: the
// herbs and stones of both together never change.
TEST_F(ZoneTradeProtocol, DropsAtAnyMomentNeitherMakeNorLoseItemsOrStones) {
  std::mt19937 picks(7);  // the injected random source of this test
  auto alice = trader("alice", "青云子", 1, 12);
  auto bob = trader("bob", "玄真", 2, 1);
  const long long herbsBefore = herbs(bag(*alice)) + herbs(bag(*bob));
  const long long stonesBefore = stones(bag(*alice)) + stones(bag(*bob));
  int settled = 0;
  constexpr std::chrono::milliseconds kShort{2000};
  // The trade's outcome for this client: 交易成功 or 交易失败, past other notices.
  auto outcome = [&](ZoneClient& client) {
    while (auto m = client.waitFor(K::Misc, kShort)) {
      const std::string kind = tradeData(m).text("类型");
      if (kind == "交易成功" || kind == "交易失败") return kind;
    }
    return std::string();
  };
  for (int round = 0; round < 12; ++round) {
    const int dropAt = static_cast<int>(picks() % 10);  // 5 to 9: no drop this round
    auto dropped = [&](int n) {
      if (n != dropAt) return false;
      alice->close();
      alice = zone.connect();
      EXPECT_EQ(alice->signIn("alice", "pw-alice", testMachineCode(1)), "登陆成功");
      return true;
    };
    const long long aliceHerbs = herbs(bag(*alice));
    const long long bobStones = stones(bag(*bob));
    // What an earlier round left behind.
    alice->forget();
    bob->forget();
    alice->send("交易申请", {"玄真"});
    if (dropped(0) || !bob->waitFor(K::TradeAsk, kShort)) continue;
    bob->send("交易_是否同意", {"同意"});
    if (dropped(1) || !alice->waitFor(K::TradeEnter, kShort)) continue;
    const std::string given = std::to_string(1 + picks() % std::max<long long>(1, aliceHerbs));
    alice->send("交易_确认", {aliceHerbs > 0 ? offer({place(1, "2", "10001", given)}, "0") : offer({}, "0")});
    if (dropped(2)) continue;
    bob->send("交易_确认", {offer({}, std::to_string(1 + picks() % std::max<long long>(1, bobStones / 4)))});
    if (dropped(3)) continue;
    // Each presses 交易 once the other's offer is shown, as the window lets them.
    if (!alice->waitFor(K::TradeContent, kShort)) continue;
    alice->send("交易_结算");
    if (!bob->waitFor(K::TradeContent, kShort)) continue;
    bob->send("交易_结算");
    if (dropped(4)) continue;
    const std::string end = outcome(*alice);
    if (end == "交易成功") ++settled;
  }
  // Bob's stones to Alice and herbs the other way, whatever happened.
  bob->forget();
  const long long herbsAfter = herbs(bag(*alice)) + herbs(bag(*bob));
  const long long stonesAfter = stones(bag(*alice)) + stones(bag(*bob));
  EXPECT_EQ(herbsAfter, herbsBefore);
  EXPECT_EQ(stonesAfter, stonesBefore);
  EXPECT_GT(settled, 0) << "some rounds ran to the end";
}

}  // namespace
}  // namespace qinglan::test
