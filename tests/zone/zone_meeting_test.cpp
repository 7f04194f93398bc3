// The arena, duels, marriage and dual cultivation on a running zone, with
// two or three players signed in at once.

#include <gtest/gtest.h>

#include <limits>

#include "protocol/json_document.h"
#include "protocol/text.h"
#include "zone/content/meeting_data.h"
#include "zone/storage/zone_store.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using K = MessageKind;

constexpr std::string_view kDuelCard = "30021";
constexpr std::string_view kMarriageCard = "30022";
constexpr std::string_view kPartingCard = "30023";
// The arena keeper's day, and the minutes past ten o'clock, so that each
// challenge is past the one before's cool-down.
DateTime sunday(int minute = 0) { return {2024, 3, 17, 10, minute, 0}; }

JsonDocument doc(const std::optional<ZoneMessage>& m) {
  JsonDocument d;
  if (m) d.parse(m->data);
  return d;
}

bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

class MeetingOnTheZone : public ::testing::Test {
 protected:
  // A new player with the starter pack opened (200 more stones, a sword).
  std::unique_ptr<ZoneClient> player(const std::string& account, const std::string& name, int machine) {
    return zone.starter(account, name, machine);
  }
  static void buy(ZoneClient& client, std::string_view item) {
    client.send("物品_购买", {item, "1"});
    EXPECT_TRUE(has(client.waitFor(K::Purchase)->data, "成功")) << item;
    client.forget();
  }
  // The text of the next proposal asked of the client; empty when none comes.
  static std::string proposal(ZoneClient& client) {
    auto m = client.waitFor(K::MarriageAsk);
    return m ? m->data : std::string();
  }
  // The 内容 of the next misc message.
  static std::string misc(ZoneClient& client) { return doc(client.waitFor(K::Misc)).text("内容"); }
  // Whether a misc message holding the part arrives; the ones before it are passed over.
  static bool miscWith(ZoneClient& client, std::string_view part) {
    while (auto m = client.waitFor(K::Misc))
      if (has(doc(m).text("内容"), part)) return true;
    return false;
  }
  // Alice proposes with a card she buys, Bob agrees: partners.
  static void marry(ZoneClient& alice, ZoneClient& bob) {
    buy(alice, kMarriageCard);
    alice.send("喜结良缘", {"紫霞仙子"});
    ASSERT_TRUE(bob.waitFor(K::MarriageAsk));
    bob.send("喜结良缘_是否同意", {"同意"});
    ASSERT_TRUE(miscWith(alice, "喜结良缘"));
    ASSERT_EQ(partnerOf(alice), "紫霞仙子");
  }
  static JsonDocument bag(ZoneClient& client) {
    client.forget();
    client.send("灵石_背包");
    return doc(client.waitFor(K::BagData));
  }
  static long long count(const JsonDocument& bag, std::string_view id) {
    long long n = 0;
    for (int slot = 1; slot <= 80; ++slot)
      if (bag.text("背包/" + std::to_string(slot) + "/ID") == id)
        n += leadingInteger(bag.text("背包/" + std::to_string(slot) + "/数量"));
    return n;
  }
  static std::string partnerOf(ZoneClient& client) {
    client.forget();
    client.send("人物属性");
    return doc(client.waitFor(K::CharacterSheet)).text("道侣");
  }
  // The proposer buys the 婚书 and the other agrees.
  static void marry(ZoneClient& proposer, ZoneClient& other, std::string_view otherName) {
    buy(proposer, kMarriageCard);
    proposer.send("喜结良缘", {otherName});
    ASSERT_TRUE(other.waitFor(K::MarriageAsk));
    other.send("喜结良缘_是否同意", {"同意"});
    ASSERT_TRUE(miscWith(proposer, "喜结良缘"));
  }
  static JsonDocument ranking(ZoneClient& client) {
    client.forget();
    client.send("演武榜数据");
    return doc(client.waitFor(K::ArenaData));
  }
  static long long stones(ZoneClient& client) { return leadingInteger(bag(client).text("灵石")); }
  // The 内容 of the challenge's answer.
  static std::string challenge(ZoneClient& client, std::string_view place) {
    client.forget();
    client.send("演武榜_挑战", {place});
    return misc(client);
  }
  // Alice's bag slot of the starter sword, put on.
  static void wearSword(ZoneClient& client) {
    const JsonDocument pack = bag(client);
    std::string sword;
    for (int slot = 1; slot <= 80 && sword.empty(); ++slot)
      if (pack.text("背包/" + std::to_string(slot) + "/ID") == "20002") sword = std::to_string(slot);
    client.send("装备法宝", {sword});
    ASSERT_TRUE(miscWith(client, "青锋剑"));
    client.forget();
  }

  ZoneHarness zone;
};

TEST(MeetingRules, NightRunsFromTheEveningPastMidnight) {
  zone::MeetingRules rules;
  for (auto [hour, night] :
       {std::pair{21, false}, {22, true}, {23, true}, {0, true}, {6, true}, {7, false}, {12, false}})
    EXPECT_EQ(zone::isNight(hour, rules), night) << hour;
}

TEST_F(MeetingOnTheZone, AnEmptyPlaceIsTakenAndABeatenHolderMovesDown) {
  zone.clock.set(sunday());
  auto alice = player("alice", "青云子", 1);
  auto bob = player("bob", "紫霞仙子", 2);
  bob->send("演武榜_挑战", {"榜一"});
  EXPECT_TRUE(has(misc(*bob), "登上了榜一"));
  EXPECT_EQ(ranking(*bob).text("榜一"), "紫霞仙子");

  // Alice's sword (from the pack) makes the difference.
  wearSword(*alice);
  bob->forget();
  alice->send("演武榜_挑战", {"榜五"});
  EXPECT_TRUE(miscWith(*alice, "登上了榜五"));
  zone.clock.set(sunday(5));
  alice->send("演武榜_挑战", {"榜一"});
  auto fight = alice->waitFor(K::Misc);
  ASSERT_TRUE(fight);
  EXPECT_EQ(doc(fight).text("类型"), "战斗");
  EXPECT_FALSE(doc(fight).text("战斗过程").empty());
  const bool won = has(doc(fight).text("内容"), "夺得榜一");
  EXPECT_TRUE(won) << "the sword decides, with the random source at its low end";
  auto told = bob->waitFor(K::Misc);
  EXPECT_EQ(doc(told).text("战斗过程"), doc(fight).text("战斗过程")) << "the holder sees the same fight";
  const JsonDocument after = ranking(*alice);
  EXPECT_EQ(after.text("榜一"), won ? "青云子" : "紫霞仙子");
  EXPECT_EQ(after.text("榜五"), won ? "紫霞仙子" : "青云子") << "the places swap on a win";

  for (const char* bad : {"榜六", "", "1"}) {
    alice->forget();
    alice->send("演武榜_挑战", {bad});
    EXPECT_TRUE(has(misc(*alice), "没有这个名次")) << bad;
  }
}

// Today's beaten holder went up to the challenger's place when that was
// higher: 榜一 winning against 榜五 handed 榜一 to the loser. A place below
// one's own is now refused, and nothing moves.
TEST_F(MeetingOnTheZone, AHolderCannotChallengeBelowAndTheBeatenNeverMoveUp) {
  zone.clock.set(sunday());
  auto alice = player("alice", "青云子", 1);
  auto bob = player("bob", "紫霞仙子", 2);
  wearSword(*alice);
  EXPECT_TRUE(has(challenge(*bob, "榜五"), "登上了榜五"));
  EXPECT_TRUE(has(challenge(*alice, "榜一"), "登上了榜一"));
  const long long aliceStones = stones(*alice);

  zone.clock.set(sunday(10));
  EXPECT_EQ(challenge(*alice, "榜五"), "道友已是榜一，只可向更高的名次挑战。");
  const JsonDocument after = ranking(*alice);
  EXPECT_EQ(after.text("榜一"), "青云子");
  EXPECT_EQ(after.text("榜五"), "紫霞仙子");
  EXPECT_EQ(stones(*alice), aliceStones) << "a refused challenge costs nothing";
}

// The keeper's day, the fee and the pause between bouts, as meeting.json
// sets them, whatever the client shows.
TEST_F(MeetingOnTheZone, ChallengesKeepTheArenaDayFeeAndCoolDown) {
  const zone::MeetingRules& rules = shippedData().meeting;
  ASSERT_GT(rules.arenaStones, 0);
  ASSERT_GT(rules.arenaCooldownSeconds, 60);
  auto alice = player("alice", "青云子", 1);
  auto bob = player("bob", "紫霞仙子", 2);
  struct Day {
    DateTime at;
    bool open;
  };
  for (const Day& d : {Day{{2024, 3, 15, 10, 0, 0}, false}, Day{{2024, 3, 16, 23, 59, 0}, false},
                       Day{{2024, 3, 18, 0, 0, 0}, false}, Day{{2024, 3, 17, 0, 0, 0}, true}}) {
    zone.clock.set(d.at);
    const long long before = stones(*bob);
    const std::string answer = challenge(*bob, "榜三");
    EXPECT_EQ(has(answer, "登上了榜三"), d.open) << d.at.day << " " << answer;
    if (!d.open) {
      EXPECT_EQ(answer, "擂台使者今日不在，演武擂台星期日开放。");
      EXPECT_EQ(ranking(*bob).text("榜三"), "");
    }
    EXPECT_EQ(stones(*bob), before - (d.open ? rules.arenaStones : 0));
  }

  // A lost bout costs the fee as well; the next one waits for the cool-down.
  zone.clock.set(sunday());
  wearSword(*bob);
  const long long aliceBefore = stones(*alice);
  EXPECT_TRUE(has(challenge(*alice, "榜三"), "未能胜过紫霞仙子"));
  EXPECT_EQ(stones(*alice), aliceBefore - rules.arenaStones);
  zone.clock.set({2024, 3, 17, 10, 0, rules.arenaCooldownSeconds % 60 + 1});
  EXPECT_TRUE(has(challenge(*alice, "榜四"), "请")) << "within the cool-down";
  EXPECT_EQ(ranking(*alice).text("榜四"), "");
  zone.clock.set({2024, 3, 17, 10, rules.arenaCooldownSeconds / 60, rules.arenaCooldownSeconds % 60});
  EXPECT_TRUE(has(challenge(*alice, "榜四"), "登上了榜四")) << "the cool-down over";

  // Too poor for the fee: refused, nothing taken.
  zone.clock.set({2024, 3, 17, 12, 0, 0});
  alice->send("物品_购买", {"10001", std::to_string((stones(*alice) - rules.arenaStones + 1) / 20 + 1)});
  ASSERT_TRUE(alice->waitFor(K::Purchase));
  ASSERT_LT(stones(*alice), rules.arenaStones);
  const long long poor = stones(*alice);
  EXPECT_EQ(challenge(*alice, "榜一"), "灵石不足" + std::to_string(rules.arenaStones) + "，付不起擂台的挑战费。");
  EXPECT_EQ(stones(*alice), poor);
}

TEST_F(MeetingOnTheZone, ADuelUsesOneCardAndBothSeeTheFight) {
  auto alice = player("alice", "青云子", 1);
  auto bob = player("bob", "紫霞仙子", 2);
  alice->send("战斗_挑战道友", {"紫霞仙子"});
  EXPECT_TRUE(has(misc(*alice), "没有战术"));
  EXPECT_TRUE(bob->collect(std::chrono::milliseconds(200)).empty()) << "no card, no fight";

  buy(*alice, kDuelCard);
  buy(*alice, kDuelCard);
  const long long stones = leadingInteger(bag(*alice).text("灵石"));
  alice->send("战斗_挑战道友", {"紫霞仙子"});
  auto fight = alice->waitFor(K::Misc);
  EXPECT_EQ(doc(fight).text("类型"), "战斗");
  EXPECT_TRUE(has(doc(fight).text("战斗过程"), "你向紫霞仙子发起挑战"));
  auto told = bob->waitFor(K::Misc);
  EXPECT_TRUE(has(doc(told).text("内容"), "青云子向你发起切磋"));
  const JsonDocument after = bag(*alice);
  EXPECT_EQ(count(after, kDuelCard), 1);
  EXPECT_EQ(leadingInteger(after.text("灵石")), stones);

  for (const char* who : {"", "无名氏", "青云子"}) {
    alice->forget();
    alice->send("战斗_挑战道友", {who});
    EXPECT_FALSE(misc(*alice).empty()) << who;
  }
  EXPECT_EQ(count(bag(*alice), kDuelCard), 1) << "refused duels keep the card";
}

TEST_F(MeetingOnTheZone, AnAcceptedProposalMakesPartnersAndPartingUndoesIt) {
  auto alice = player("alice", "青云子", 1);
  auto bob = player("bob", "紫霞仙子", 2);
  alice->send("喜结良缘", {"紫霞仙子"});
  EXPECT_TRUE(has(misc(*alice), "没有婚书"));

  buy(*alice, kMarriageCard);
  const long long stones = leadingInteger(bag(*alice).text("灵石"));
  ASSERT_GE(stones, 1000);
  // Declined first: nothing is taken.
  alice->send("喜结良缘", {"紫霞仙子"});
  ASSERT_TRUE(has(proposal(*bob), "青云子"));
  bob->send("喜结良缘_是否同意", {"不同意"});
  EXPECT_TRUE(miscWith(*alice, "婉拒"));
  EXPECT_EQ(leadingInteger(bag(*alice).text("灵石")), stones);
  bob->send("喜结良缘_是否同意", {"同意"});
  EXPECT_TRUE(has(misc(*bob), "没有待答复")) << "an answer without a question does nothing";

  alice->send("喜结良缘", {"紫霞仙子"});
  ASSERT_TRUE(bob->waitFor(K::MarriageAsk));
  bob->forget();
  bob->send("喜结良缘_是否同意", {"同意"});
  EXPECT_TRUE(miscWith(*bob, "喜结良缘"));
  EXPECT_TRUE(miscWith(*alice, "喜结良缘"));
  EXPECT_EQ(partnerOf(*alice), "紫霞仙子");
  EXPECT_EQ(partnerOf(*bob), "青云子");
  const JsonDocument paid = bag(*alice);
  EXPECT_EQ(leadingInteger(paid.text("灵石")), stones - 1000);
  EXPECT_EQ(count(paid, kMarriageCard), 0);

  // It lasts across a sign-in.
  bob->close();
  bob = zone.connect();
  ASSERT_EQ(bob->signIn("bob", "pw-bob", testMachineCode(2)), "登陆成功");
  EXPECT_EQ(partnerOf(*bob), "青云子");

  bob->send("好聚好散");
  EXPECT_TRUE(has(misc(*bob), "没有休书"));
  bob->forget();
  buy(*bob, kPartingCard);
  bob->send("好聚好散");
  EXPECT_TRUE(miscWith(*bob, "好聚好散"));
  EXPECT_TRUE(miscWith(*alice, "好聚好散"));
  EXPECT_EQ(partnerOf(*bob), "");
  EXPECT_EQ(partnerOf(*alice), "");
}

// Today a second proposal replaced the first while the box was open, and
// 同意 bound the asked player to whoever came last. The proposal shown now
// stays until it is answered; others are turned away meanwhile.
TEST_F(MeetingOnTheZone, AnAnswerBindsToTheProposalThatWasShown) {
  auto alice = player("alice", "青云子", 1);
  auto bob = player("bob", "紫霞仙子", 2);
  auto carol = player("carol", "玄真", 3);
  buy(*alice, kMarriageCard);
  buy(*carol, kMarriageCard);
  alice->send("喜结良缘", {"紫霞仙子"});
  ASSERT_TRUE(has(proposal(*bob), "青云子"));
  carol->send("喜结良缘", {"紫霞仙子"});
  EXPECT_EQ(misc(*carol), "紫霞仙子正在答复另一位道友的求亲，请稍后再来。");
  alice->forget();
  alice->send("喜结良缘", {"紫霞仙子"});
  EXPECT_EQ(misc(*alice), "花月媒已将你的心意转告紫霞仙子，静候佳音。") << "asking again changes nothing";
  EXPECT_FALSE(bob->waitFor(K::MarriageAsk, std::chrono::milliseconds(300))) << "no second box";
  bob->send("喜结良缘_是否同意", {"同意"});
  EXPECT_TRUE(miscWith(*bob, "恭喜青云子与紫霞仙子喜结良缘"));
  EXPECT_EQ(partnerOf(*bob), "青云子");
  EXPECT_EQ(partnerOf(*alice), "紫霞仙子");
  EXPECT_EQ(partnerOf(*carol), "");
  EXPECT_EQ(count(bag(*carol), kMarriageCard), 1) << "the turned-away suitor pays nothing";

  // The suitor leaves while the box is open: the answer is still theirs and
  // finds them gone; it does not go to one who proposed meanwhile.
  auto dave = player("dave", "明月", 4);
  auto erin = player("erin", "清风", 5);
  buy(*erin, kMarriageCard);
  carol->send("喜结良缘", {"明月"});
  ASSERT_TRUE(has(proposal(*dave), "玄真"));
  carol->close();
  erin->forget();
  erin->send("喜结良缘", {"明月"});
  EXPECT_EQ(misc(*erin), "明月正在答复另一位道友的求亲，请稍后再来。");
  dave->forget();
  dave->send("喜结良缘_是否同意", {"同意"});
  EXPECT_EQ(misc(*dave), "求亲的道友已经离去。");
  EXPECT_EQ(partnerOf(*dave), "");
  erin->forget();
  erin->send("喜结良缘", {"明月"});
  EXPECT_TRUE(has(proposal(*dave), "清风")) << "answered, the way is free";
}

// Holders and partners kept the name of before a rename.
TEST_F(MeetingOnTheZone, ARenameReachesThePartnerAndTheArena) {
  zone.clock.set(sunday());
  auto alice = player("alice", "青云子", 1);
  auto bob = player("bob", "紫霞仙子", 2);
  ASSERT_TRUE(has(challenge(*bob, "榜一"), "登上了榜一"));
  zone.clock.set(kTestDay);
  marry(*alice, *bob);

  bob->forget();
  bob->send("户部_更改道号", {"紫霞真人"});
  ASSERT_TRUE(miscWith(*bob, "改名成功"));
  // The board's answer first: the sheet the wedding pushed to Alice is then
  // behind her, and the next sheet is the one she asks for.
  EXPECT_EQ(ranking(*alice).text("榜一"), "紫霞真人");
  EXPECT_EQ(partnerOf(*alice), "紫霞真人");
}

TEST_F(MeetingOnTheZone, DualCultivationIsForPartnersAtNight) {
  auto alice = player("alice", "青云子", 1);
  auto bob = player("bob", "紫霞仙子", 2);
  alice->send("进入双修");
  EXPECT_TRUE(has(misc(*alice), "尚无道侣"));
  marry(*alice, *bob);

  alice->forget();
  alice->send("进入双修");
  EXPECT_TRUE(has(misc(*alice), "良辰未到")) << "10:00 is day";

  zone.clock.set({2024, 3, 15, 22, 0, 0});
  alice->forget();
  bob->forget();
  alice->send("进入双修");
  ASSERT_TRUE(has(bob->waitFor(K::DualAsk)->data, "青云子"));
  bob->send("双修_是否同意", {"同意"});
  EXPECT_EQ(doc(bob->waitFor(K::DungeonState)).text("副本名称"), "双修");
  EXPECT_EQ(doc(alice->waitFor(K::DungeonState)).text("副本名称"), "双修");

  // A round pays the bonus on top; the time in data ends it.
  alice->forget();
  zone.zone().tickNow();
  const long long withBonus = leadingInteger(doc(alice->waitFor(K::Idle)).text("修为"));
  zone.clock.set({2024, 3, 15, 23, 0, 0});
  zone.zone().tickNow();
  EXPECT_EQ(doc(alice->waitFor(K::DungeonState)).text("副本名称"), "云游");
  alice->forget();
  zone.zone().tickNow();
  const long long plain = leadingInteger(doc(alice->waitFor(K::Idle)).text("修为"));
  EXPECT_GT(withBonus, plain);
}

// Partners at night: a run and dual cultivation never hold one player at
// once, whichever comes first.
TEST_F(MeetingOnTheZone, DualCultivationAndRunsExcludeEachOther) {
  auto alice = player("alice", "青云子", 1);
  auto bob = player("bob", "紫霞仙子", 2);
  marry(*alice, *bob, "紫霞仙子");
  zone.clock.set({2024, 3, 15, 22, 0, 0});

  // A run first: bob's invitation reaches alice, but her consent is refused
  // and neither of them is set to 双修.
  alice->forget();
  alice->send("副本_置状态", {"炼妖塔"});
  ASSERT_EQ(doc(alice->waitFor(K::DungeonState)).text("副本名称"), "炼妖塔");
  alice->send("进入双修");
  EXPECT_TRUE(has(misc(*alice), "正在历练"));
  bob->forget();
  bob->send("进入双修");
  ASSERT_TRUE(alice->waitFor(K::DualAsk));
  alice->forget();
  alice->send("双修_是否同意", {"同意"});
  EXPECT_TRUE(has(misc(*alice), "正在历练"));
  EXPECT_TRUE(miscWith(*bob, "正在历练"));
  EXPECT_FALSE(alice->waitFor(K::DungeonState, std::chrono::milliseconds(100)));
  EXPECT_FALSE(bob->waitFor(K::DungeonState, std::chrono::milliseconds(50)));

  // The run collected, dual cultivation begins; now runs are refused.
  zone.clock.set({2024, 3, 15, 23, 0, 0});
  alice->send("副本_取结果", {"炼妖塔"});
  ASSERT_TRUE(miscWith(*alice, "历练归来"));
  bob->forget();
  bob->send("进入双修");
  ASSERT_TRUE(alice->waitFor(K::DualAsk));
  ASSERT_TRUE(miscWith(*bob, "已邀道侣"));
  alice->forget();
  alice->send("双修_是否同意", {"同意"});
  ASSERT_EQ(doc(alice->waitFor(K::DungeonState)).text("副本名称"), "双修");
  ASSERT_EQ(doc(bob->waitFor(K::DungeonState)).text("副本名称"), "双修");
  for (auto* p : {alice.get(), bob.get()}) {
    p->forget();
    p->send("副本_置状态", {"炼妖塔"});
    EXPECT_EQ(misc(*p), "道友正忙于双修，请空闲后再试。");
    EXPECT_FALSE(p->waitFor(K::DungeonState, std::chrono::milliseconds(50)));
  }
}

// The partner's share of a round is a gain like any other: it saturates
// instead of running past the largest number, and the realm follows it.
TEST_F(MeetingOnTheZone, TheDualCultivationBonusTakesTheGainsPath) {
  {
    auto alice = player("alice", "青云子", 1);
    auto bob = player("bob", "紫霞仙子", 2);
    marry(*alice, *bob, "紫霞仙子");
  }
  zone.stop();
  {
    auto store = zone::ZoneStore::open(zone.options.dataDir).take();
    auto c = store.loadCharacter(store.findAccount("alice")->id);
    ASSERT_TRUE(c);
    c->cultivation = std::numeric_limits<long long>::max() - 1;
    ASSERT_TRUE(store.saveCharacter(*c));
  }
  zone.clock.set({2024, 3, 15, 22, 0, 0});
  zone.start();
  auto alice = zone.connect();
  ASSERT_EQ(alice->signIn("alice", "pw-alice", testMachineCode(1)), "登陆成功");
  auto bob = zone.connect();
  ASSERT_EQ(bob->signIn("bob", "pw-bob", testMachineCode(2)), "登陆成功");
  alice->send("进入双修");
  ASSERT_TRUE(bob->waitFor(K::DualAsk));
  bob->send("双修_是否同意", {"同意"});
  ASSERT_EQ(doc(alice->waitFor(K::DungeonState)).text("副本名称"), "双修");

  alice->forget();
  zone.zone().tickNow();
  ASSERT_TRUE(alice->waitFor(K::Idle));
  alice->send("人物属性");
  const JsonDocument sheet = doc(alice->waitFor(K::CharacterSheet));
  EXPECT_EQ(sheet.text("修为"), std::to_string(std::numeric_limits<long long>::max()));
  EXPECT_GT(leadingInteger(sheet.text("等级")), 0) << "the realm rises with the gain";
}

}  // namespace
}  // namespace qinglan::test
