// The town's services on the zone: renaming and the password at the
// registry office, the tomb's rewards, its interval and its day, the
// broker's hours, and the week's activities page. Refusals change nothing; what a service costs goes
// with what it does.

#include <gtest/gtest.h>
#include <httplib.h>

#include "protocol/json_document.h"
#include "protocol/text.h"
#include "zone/rules/bag.h"
#include "zone/rules/town_services.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using namespace zone;
using K = MessageKind;

constexpr int kCard = 30010;

bool hasText(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

class TownServiceRules : public ::testing::Test {
 protected:
  TownServiceRules() {
    c.name = "青云子";
    c.stones = 1000;
  }
  void give(int slot, int id, long long count) {
    c.bag[static_cast<std::size_t>(slot - 1)] = newRecord(*data.item(id), count);
  }
  const GameData& data = shippedData();
  Character c;
  ScriptedRandom random;
};

TEST_F(TownServiceRules, ARenameNeedsAGoodNameACardAndTheFee) {
  give(3, kCard, 1);
  struct Case {
    const char* name;
    long long stones;
    bool card;
    const char* says;  // nullptr: may go ahead
  };
  const Case cases[] = {
      {"", 1000, true, "不能为空"},
      {"a_b", 1000, true, "道号只能由中文、英文、数字组成"},
      {"九个字的名字太长了啊", 1000, true, "不超过8个字"},
      {"我的道号", 1000, true, "道号只能由"},
      {"青云子", 1000, true, "与原道号相同"},
      {"紫霞仙子", 1000, false, "背包中没有改名卡"},
      {"紫霞仙子", 99, true, "灵石不足，需要100灵石，你只有99灵石"},
      {"紫霞仙子", 100, true, nullptr},
      {"QINGYUN", 100, true, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Character probe = c;
    probe.stones = k.stones;
    if (!k.card) probe.bag[2] = {};
    auto refusal = renameRefusal(probe, data, k.name);
    if (k.says) {
      ASSERT_TRUE(refusal);
      EXPECT_TRUE(hasText(*refusal, k.says)) << *refusal;
    } else {
      EXPECT_FALSE(refusal) << *refusal;
    }
  }
  applyRename(c, data, "紫霞仙子");
  EXPECT_EQ(c.name, "紫霞仙子");
  EXPECT_EQ(c.stones, 900);
  EXPECT_TRUE(c.bag[2].empty()) << "one card used up";
}

TEST_F(TownServiceRules, APasswordChangeNeedsThePasswordAndTheFee) {
  EXPECT_TRUE(hasText(*passwordChangeRefusal(c, data.town.passwordStones, ""), "不能为空"));
  EXPECT_TRUE(hasText(*passwordChangeRefusal(c, data.town.passwordStones, std::string(65, 'p')), "不能超过64个字符"));
  c.stones = 99;
  EXPECT_TRUE(hasText(*passwordChangeRefusal(c, data.town.passwordStones, "newpass"), "灵石不足"));
  c.stones = 100;
  EXPECT_FALSE(passwordChangeRefusal(c, data.town.passwordStones, "newpass"));
  c.stones = 0;
  EXPECT_FALSE(passwordChangeRefusal(c, 0, "newpass")) << "after a host's one-time code";
}

TEST_F(TownServiceRules, TheTombGivesOneRewardByWeight) {
  // The table's first entry is stones; the second an item.
  const auto& rewards = data.town.tombRewards;
  ASSERT_GE(rewards.size(), 2u);
  ASSERT_EQ(rewards[0].itemId, 0);
  ASSERT_NE(rewards[1].itemId, 0);
  random.push(rewards[0].weight);
  random.push(static_cast<int>(rewards[0].stones.high));
  TombFind stones = searchTomb(c, data, random);
  EXPECT_TRUE(stones.found);
  EXPECT_EQ(c.stones, 1000 + rewards[0].stones.high);
  EXPECT_TRUE(hasText(stones.text, "灵石")) << stones.text;

  random.push(rewards[0].weight + 1);
  random.push(static_cast<int>(rewards[1].count.low));
  TombFind item = searchTomb(c, data, random);
  EXPECT_TRUE(item.found);
  EXPECT_EQ(c.bag[0].id, rewards[1].itemId);
  EXPECT_EQ(c.bag[0].count, rewards[1].count.low);
  EXPECT_TRUE(hasText(item.text, data.item(rewards[1].itemId)->name)) << item.text;

  // A full bag takes nothing, and nothing else changes.
  for (int n = 1; n <= kBagSlots; ++n) give(n, 20001, 1);
  const Character before = c;
  random.push(rewards[0].weight + 1);
  random.push(1);
  TombFind full = searchTomb(c, data, random);
  EXPECT_FALSE(full.found);
  EXPECT_EQ(c.bag, before.bag);
  EXPECT_EQ(c.stones, before.stones);
}

TEST_F(TownServiceRules, TheTombRestsForItsInterval) {
  const zone::TownRules& rules = data.town;
  EXPECT_EQ(rules.tombIntervalSeconds, 30);
  EXPECT_FALSE(tombTooSoon(std::nullopt, 1000, rules));
  EXPECT_TRUE(tombTooSoon(1000, 1000, rules));
  EXPECT_TRUE(tombTooSoon(1000, 1029, rules));
  EXPECT_FALSE(tombTooSoon(1000, 1030, rules));
  EXPECT_FALSE(tombTooSoon(1000, 400, rules)) << "a clock set back does not lock the tomb";
}

TEST_F(TownServiceRules, KeepersServeOnTheirDaysAndHoursFromTheData) {
  // 2024-03-18 is a Monday.
  struct Case {
    DateTime at;
    bool tomb;
    bool broker;
  };
  const Case cases[] = {
      {{2024, 3, 18, 10, 0, 0}, false, true},   {{2024, 3, 19, 0, 0, 0}, true, false},
      {{2024, 3, 19, 23, 59, 59}, true, false}, {{2024, 3, 22, 8, 59, 59}, false, false},
      {{2024, 3, 22, 9, 0, 0}, false, true},    {{2024, 3, 22, 18, 59, 59}, false, true},
      {{2024, 3, 22, 19, 0, 0}, false, false},  {{2024, 3, 23, 10, 0, 0}, false, false},
      {{2024, 3, 24, 10, 0, 0}, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(weekdayName(k.at)) + " " + std::to_string(k.at.hour));
    EXPECT_EQ(isOpen(data.town.tomb, k.at), k.tomb);
    EXPECT_EQ(isOpen(data.town.broker, k.at), k.broker);
  }
  EXPECT_EQ(tombClosedText(data.town.tomb), "还没有新的古墓发现，周二再来看看吧。");
  EXPECT_TRUE(hasText(keeperClosedText("花月媒", data.town.broker, {2024, 3, 22, 19, 0, 0}), "花月媒下班了"));
  EXPECT_TRUE(hasText(keeperClosedText("户部", data.town.registry, {2024, 3, 23, 10, 0, 0}), "户部放假了"));
}

class TownOnTheZone : public ::testing::Test {
 protected:
  // A player who has opened the starter pack: the card is in the bag.
  std::unique_ptr<ZoneClient> playerWithCard(const std::string& account, const std::string& name, int machine) {
    auto client = zone.player(account, name, machine);
    client->send("物品_使用出售", {"打开", "1", "1"});
    EXPECT_TRUE(hasText(messageDoc(client->waitFor(K::Misc)).text("内容"), "改名卡"));
    client->forget();
    return client;
  }
  // The bag now: earlier bag messages the services pushed are dropped.
  JsonDocument bag(ZoneClient& client) {
    client.forget();
    client.send("灵石_背包");
    return messageDoc(client.waitFor(K::BagData));
  }
  static int cards(const JsonDocument& bag) {
    int n = 0;
    for (int slot = 1; slot <= kBagSlots; ++slot)
      if (bag.text("背包/" + std::to_string(slot) + "/ID") == std::to_string(kCard))
        n += static_cast<int>(leadingInteger(bag.text("背包/" + std::to_string(slot) + "/数量")));
    return n;
  }
  std::string registryAnswer(ZoneClient& client) { return messageDoc(client.waitFor(K::Misc)).text("内容"); }

  ZoneHarness zone;
};

TEST_F(TownOnTheZone, ARenameUsesTheCardAndTheFeeAndTheNewNameHolds) {
  auto alice = playerWithCard("alice", "青云子", 1);
  const long long stones = leadingInteger(bag(*alice).text("灵石"));

  alice->send("户部_更改道号", {"紫霞仙子"});
  JsonDocument header = messageDoc(alice->waitFor(K::BaseAttributes));
  EXPECT_EQ(header.text("道号"), "紫霞仙子") << "the header, and with it the avatar, follow the name";
  JsonDocument answer = messageDoc(alice->waitFor(K::Misc));
  EXPECT_EQ(answer.text("类型"), "户部");
  EXPECT_TRUE(hasText(answer.text("内容"), "改名成功")) << answer.text("内容");
  JsonDocument after = bag(*alice);
  EXPECT_EQ(leadingInteger(after.text("灵石")), stones - 100);
  EXPECT_EQ(cards(after), 0);

  // The old name is free again, the new one is taken.
  auto bob = zone.connect();
  bob->registerAccount("bob", "pw-bob", testMachineCode(2));
  bob->signIn("bob", "pw-bob", testMachineCode(2));
  bob->send("新建角色", {"女", "紫霞仙子"});
  EXPECT_TRUE(hasText(bob->waitFor(K::CreateCharacter)->data, "已被其他道友使用"));
  bob->send("新建角色", {"女", "青云子"});
  EXPECT_EQ(bob->waitFor(K::CreateCharacter)->data, "角色创建成功");

  // And it is stored.
  alice->close();
  zone.restart();
  auto again = zone.connect();
  ASSERT_EQ(again->signIn("alice", "pw-alice", testMachineCode(1)), "登陆成功");
  again->send("基础三属性");
  EXPECT_EQ(messageDoc(again->waitFor(K::BaseAttributes)).text("道号"), "紫霞仙子");
}

// Whoever looks for a player by name (a trade, a proposal, a duel) finds
// the new name, whatever its case, and no longer the old one.
TEST_F(TownOnTheZone, OthersFindARenamedPlayerByTheNewNameOnly) {
  auto alice = playerWithCard("alice", "青云子", 1);
  auto bob = zone.player("bob", "玄真", 2);
  bob->send("物品_购买", {"30024", "1"});  // 交易凭证, to apply with
  ASSERT_TRUE(bob->waitFor(K::Purchase));
  alice->send("户部_更改道号", {"Zixia"});
  ASSERT_TRUE(hasText(registryAnswer(*alice), "改名成功"));

  const struct {
    const char* asked;
    const char* answer;
  } cases[] = {
      {"青云子", "道号为青云子的道友不在线，无法交易。"},
      {"zIXIA", "交易申请已发给Zixia，等待对方同意。"},
  };
  for (const auto& c : cases) {
    bob->forget();
    bob->send("交易申请", {c.asked});
    EXPECT_EQ(registryAnswer(*bob), c.answer) << c.asked;
  }
}

TEST_F(TownOnTheZone, RefusedRenamesKeepTheCardTheStonesAndTheName) {
  auto bare = zone.player("carol", "无卡道人", 3);
  bare->send("户部_更改道号", {"新名字"});
  EXPECT_TRUE(hasText(registryAnswer(*bare), "背包中没有改名卡"));

  zone.player("dave", "紫霞仙子", 4)->close();
  zone.player("erin", "zixia", 5)->close();
  auto alice = playerWithCard("alice", "青云子", 1);
  const JsonDocument before = bag(*alice);
  for (const char* name : {"紫霞仙子", "ZIXIA", "ZIXIA道号", "a b"}) {
    alice->send("户部_更改道号", {name});
    EXPECT_FALSE(hasText(registryAnswer(*alice), "改名成功")) << name;
  }
  const JsonDocument after = bag(*alice);
  EXPECT_EQ(after.text("灵石"), before.text("灵石"));
  EXPECT_EQ(cards(after), 1);
  alice->send("基础三属性");
  EXPECT_EQ(messageDoc(alice->waitFor(K::BaseAttributes)).text("道号"), "青云子");
}

TEST_F(TownOnTheZone, APasswordChangeHoldsFromTheNextSignIn) {
  auto alice = zone.player("alice", "青云子", 1);
  const long long stones = leadingInteger(bag(*alice).text("灵石"));

  alice->send("户部_修改密码", {"new-secret", testMachineCode(2)});
  EXPECT_TRUE(hasText(registryAnswer(*alice), "机器码与注册时不符"));
  alice->send("户部_修改密码", {"new-secret", "not-a-machine-code"});
  EXPECT_TRUE(hasText(registryAnswer(*alice), "机器码与注册时不符"));

  alice->send("户部_修改密码", {"new-secret", testMachineCode(1)});
  EXPECT_TRUE(hasText(registryAnswer(*alice), "密码修改成功"));
  // This connection stays signed in with the password it signed in with.
  EXPECT_EQ(alice->credentials.password, "pw-alice");
  EXPECT_EQ(leadingInteger(bag(*alice).text("灵石")), stones - 100);

  auto later = zone.connect();
  EXPECT_EQ(later->signIn("alice", "pw-alice", testMachineCode(1)), "账号或密码错误，请重新输入。");
  EXPECT_EQ(later->signIn("alice", "new-secret", testMachineCode(1)), "登陆成功");
}

TEST_F(TownOnTheZone, TheTombRewardsAtMostOncePerThirtySeconds) {
  zone.clock.set({2024, 3, 19, 10, 0, 0});  // a Tuesday
  auto alice = zone.player("alice", "青云子", 1);
  auto explore = [&] {
    alice->send("古墓");
    return messageDoc(alice->waitFor(K::Misc));
  };
  const long long start = leadingInteger(bag(*alice).text("灵石"));
  JsonDocument first = explore();
  EXPECT_EQ(first.text("类型"), "古墓");
  const long long afterFirst = leadingInteger(bag(*alice).text("灵石"));
  EXPECT_GT(afterFirst, start) << first.text("内容");

  zone.clock.set({2024, 3, 19, 10, 0, 29});
  JsonDocument tooSoon = explore();
  EXPECT_TRUE(hasText(tooSoon.text("内容"), "稍后再来")) << tooSoon.text("内容");
  EXPECT_EQ(leadingInteger(bag(*alice).text("灵石")), afterFirst);

  zone.clock.set({2024, 3, 19, 10, 0, 30});
  explore();
  EXPECT_GT(leadingInteger(bag(*alice).text("灵石")), afterFirst);
}

// A modified client that sends 古墓 or 喜结良缘 on any day is held to the
// days and hours the town window shows.
TEST_F(TownOnTheZone, TheTombAndTheBrokerKeepTheirDaysOnTheZone) {
  auto alice = zone.player("alice", "青云子", 1);
  auto bob = zone.player("bob", "紫霞仙子", 2);
  const long long stones = leadingInteger(bag(*alice).text("灵石"));
  alice->forget();
  alice->send("古墓");  // Friday
  JsonDocument closed = messageDoc(alice->waitFor(K::Misc));
  EXPECT_EQ(closed.text("类型"), "古墓");
  EXPECT_EQ(closed.text("内容"), "还没有新的古墓发现，周二再来看看吧。");
  EXPECT_EQ(leadingInteger(bag(*alice).text("灵石")), stones);

  struct Case {
    DateTime at;
    const char* answer;
  };
  const Case cases[] = {
      {{2024, 3, 15, 19, 0, 0}, "花月媒下班了"},
      {{2024, 3, 16, 10, 0, 0}, "花月媒放假了"},
      {{2024, 3, 18, 8, 59, 0}, "花月媒下班了"},
  };
  for (const Case& k : cases) {
    zone.clock.set(k.at);
    for (std::string_view type : {"喜结良缘", "好聚好散"}) {
      alice->forget();
      if (type == "喜结良缘") {
        alice->send(type, {"紫霞仙子"});
      } else {
        alice->send(type);
      }
      JsonDocument answer = messageDoc(alice->waitFor(K::Misc));
      EXPECT_EQ(answer.text("类型"), "道侣") << type;
      EXPECT_TRUE(hasText(answer.text("内容"), k.answer)) << type << " " << answer.text("内容");
    }
  }
  EXPECT_FALSE(bob->waitFor(K::MarriageAsk, std::chrono::milliseconds(100)));

  // In her hours the broker passes the proposal on (the zone's own rules follow).
  zone.clock.set({2024, 3, 18, 9, 0, 0});
  alice->forget();
  alice->send("喜结良缘", {"紫霞仙子"});
  JsonDocument open = messageDoc(alice->waitFor(K::Misc));
  EXPECT_FALSE(hasText(open.text("内容"), "花月媒")) << open.text("内容");
}

// The registry office keeps the hours the town shows: a rename or a password
// change sent after them changes nothing and costs nothing.
TEST_F(TownOnTheZone, TheRegistryOfficeKeepsItsHoursOnTheZone) {
  auto alice = playerWithCard("alice", "青云子", 1);
  const JsonDocument before = bag(*alice);
  struct Case {
    DateTime at;
    const char* answer;
  };
  const Case cases[] = {
      {{2024, 3, 15, 19, 0, 0}, "户部下班了"},
      {{2024, 3, 16, 10, 0, 0}, "户部放假了"},
      {{2024, 3, 18, 8, 59, 0}, "户部下班了"},
  };
  for (const Case& k : cases) {
    zone.clock.set(k.at);
    alice->forget();
    alice->send("户部_更改道号", {"青云真人"});
    JsonDocument answer = messageDoc(alice->waitFor(K::Misc));
    EXPECT_EQ(answer.text("类型"), "户部");
    EXPECT_TRUE(hasText(answer.text("内容"), k.answer)) << answer.text("内容");
    alice->forget();
    alice->send("户部_修改密码", {"new-secret", testMachineCode(1)});
    EXPECT_TRUE(hasText(messageDoc(alice->waitFor(K::Misc)).text("内容"), k.answer));
  }
  const JsonDocument after = bag(*alice);
  EXPECT_EQ(cards(after), cards(before));
  EXPECT_EQ(after.text("灵石"), before.text("灵石"));

  zone.clock.set({2024, 3, 18, 9, 0, 0});
  alice->forget();
  alice->send("户部_更改道号", {"青云真人"});
  EXPECT_TRUE(hasText(registryAnswer(*alice), "改名成功"));
}

TEST_F(TownOnTheZone, TheActivityPageListsTheWeekWithToday) {
  httplib::Client http("127.0.0.1", zone.httpPort());
  auto res = http.Get("/index/api/huodong");
  ASSERT_TRUE(res);
  JsonDocument week;
  ASSERT_TRUE(week.parse(res->body));
  EXPECT_EQ(week.text("今天"), "星期五");
  ASSERT_EQ(week.memberCount("本周"), 7);
  EXPECT_EQ(week.text("本周/0/星期"), "星期一");
  EXPECT_EQ(week.text("本周/6/星期"), "星期日");
  auto names = [&](int day) {
    std::string all;
    for (int i = 0; i < week.memberCount("本周/" + std::to_string(day) + "/活动"); ++i)
      all += week.text("本周/" + std::to_string(day) + "/活动/" + std::to_string(i) + "/名称") + " ";
    return all;
  };
  EXPECT_TRUE(hasText(names(0), "灵石矿")) << names(0);
  EXPECT_TRUE(hasText(names(1), "古墓")) << names(1);
  EXPECT_TRUE(hasText(names(6), "演武擂台")) << names(6);
  EXPECT_FALSE(hasText(names(5), "户部")) << "no office on Saturday";
  auto page = http.Get("/index/huodong");
  ASSERT_TRUE(page);
  EXPECT_TRUE(hasText(page->body, "/index/api/huodong"));
}

}  // namespace
}  // namespace qinglan::test
