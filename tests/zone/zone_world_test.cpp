// The world of the zone on its own: training runs and team runs, the
// script check, the tribulation, the bosses and the sect wars, against a
// real store with the clock and the random picks in the test's hands.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "protocol/json_document.h"
#include "zone/content/world_data.h"
#include "zone/content/world_loader.h"
#include "zone/game/world.h"
#include "zone/rules/bag.h"
#include "zone/rules/character_rules.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using namespace zone;

class Directory final : public PlayerDirectory {
 public:
  std::map<std::int64_t, OnlinePlayer> players;
  std::optional<OnlinePlayer> online(std::int64_t id) override {
    auto it = players.find(id);
    if (it == players.end()) return std::nullopt;
    return it->second;
  }
  std::optional<OnlinePlayer> named(std::string_view name) override {
    for (auto& [id, p] : players)
      if (!name.empty() && p.character->name == name) return p;
    return std::nullopt;
  }
  std::vector<OnlinePlayer> everyone() override {
    std::vector<OnlinePlayer> all;
    for (auto& [id, p] : players) all.push_back(p);
    return all;
  }
};

class Roster final : public TeamRoster {
 public:
  std::map<std::int64_t, std::vector<std::int64_t>> teams;
  std::vector<std::int64_t> membersLedBy(std::int64_t leader) const override {
    auto it = teams.find(leader);
    return it == teams.end() ? std::vector<std::int64_t>{} : it->second;
  }
};

// What one connection received, in order.
struct Inbox {
  std::vector<JsonDocument> messages;
  std::vector<std::string> types() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text("类型"));
    return out;
  }
  // The first message of the type; an empty document when none came.
  JsonDocument first(std::string_view type) const {
    for (const auto& m : messages)
      if (m.text("类型") == type) return m;
    return {};
  }
  std::string misc() const { return first("杂项消息").text("数据/内容"); }
};

class ZoneWorld : public ::testing::Test {
 protected:
  ZoneWorld() : data(shippedData()) {
    auto opened = ZoneStore::open(dir.path());
    EXPECT_TRUE(opened) << opened.error();
    store.emplace(opened.take());
    data.rules.scriptCheckRuns = 0;
    makeWorld();
  }

  void makeWorld() { world = std::make_unique<World>(data, *store, clock, random, log, directory); }

  // A character stored under its own account and signed in on connection n.
  Character& player(int n, const std::string& name, const std::string& sect = "空") {
    const std::string account = "acc" + std::to_string(n);
    store->createAccount({account, account, "x", "m" + std::to_string(n), "127.0.0.1", "2024-03-15"});
    Character c;
    c.accountId = store->findAccount(account)->id;
    c.name = name;
    c.gender = "男";
    c.sect = sect;
    c.health = attributesOf(c, data).health;
    EXPECT_EQ(store->insertCharacter(c, name), ZoneStore::Inserted::Yes);
    characters[n] = c;
    directory.players[c.id] = {&characters[n], static_cast<std::uint64_t>(n)};
    return characters[n];
  }
  void signOut(int n) {
    world->signedOut(characters[n]);
    directory.players.erase(characters[n].id);
  }

  std::map<std::uint64_t, Inbox> ask(int n, std::string_view type, std::string_view value = {}) {
    return sort(world->request(static_cast<std::uint64_t>(n), characters[n], type, value));
  }
  static std::map<std::uint64_t, Inbox> sort(const WorldReply& reply) {
    std::map<std::uint64_t, Inbox> boxes;
    for (const WorldOut& m : reply) boxes[m.to].messages.push_back(JsonDocument::fromText(m.json));
    return boxes;
  }
  void later(int seconds) {
    DateTime at = clock.now();
    at.second += seconds;
    at.minute += at.second / 60;
    at.second %= 60;
    at.hour += at.minute / 60;
    at.minute %= 60;
    clock.set(at);
  }
  Character stored(int n) { return *store->loadCharacter(characters[n].accountId); }

  TempDir dir;
  GameData data;
  std::optional<ZoneStore> store;
  FixedClock clock{kTestDay};
  ScriptedRandom random;
  std::ostringstream logText;
  ZoneLog log{logText};
  Directory directory;
  std::map<int, Character> characters;
  std::unique_ptr<World> world;
};

TEST(ZoneWorldData, TheShippedWorldLoadsAndABadItemIsNamed) {
  const GameData& data = shippedData();
  ASSERT_NE(data.world.place("炼妖塔"), nullptr);
  EXPECT_GT(data.world.place("炼妖塔")->seconds, 0);
  EXPECT_TRUE(data.world.place("宗门后山")->sectOnly);
  EXPECT_EQ(data.world.tribulation.place, "渡劫");
  EXPECT_TRUE(data.world.seizable("荒岩州"));
  EXPECT_FALSE(data.world.seizable("天道山"));
  ASSERT_NE(data.world.boss("龙"), nullptr);
  EXPECT_GT(data.rules.scriptCheckRuns, 0);

  TempDir dir;
  auto write = [&](const std::string& text) {
    std::ofstream(dir / "world.json") << text;
    return loadWorldRules(dir / "world.json", data);
  };
  const std::string tail = R"(, "渡劫": {"地点": "渡劫", "时间": 30, "成功率": 60, "失败损失健康": 50, "关口": [4]},
    "BOSS": {}, "宗门战": {"时间": 60, "可占领": []}})";
  EXPECT_TRUE(write(R"({"历练": {"甲": {"时间": 5, "灵石": [1, 2], "修为": [1, 2], "物品": []}})" + tail));
  auto bad = write(R"({"历练": {"甲": {"时间": 5, "灵石": [1, 2], "修为": [1, 2],
    "物品": [{"ID": "99999", "数量": [1, 1], "概率": 5}]}})" +
                   tail);
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().find("历练/甲/物品/0/ID"), std::string::npos) << bad.error();
  EXPECT_FALSE(write(R"({"历练": {"甲": {"时间": 0, "灵石": [1, 2], "修为": [1, 2], "物品": []}})" + tail));
}

TEST_F(ZoneWorld, ARunTakesItsTimeThenPaysAndEndsIdle) {
  Character& alice = player(1, "青云子");
  const TrainingPlace& tower = *data.world.place("炼妖塔");
  auto entered = ask(1, "副本_置状态", "炼妖塔");
  EXPECT_EQ(entered[1].first("副本_置状态").text("数据/副本名称"), "炼妖塔");
  EXPECT_EQ(entered[1].first("副本_置状态").text("数据/时间"), std::to_string(tower.seconds));
  EXPECT_EQ(world->activityOf(alice.id), "炼妖塔");

  // Busy: refused, and the state it keeps is said again with the time left.
  later(10);
  auto again = ask(1, "副本_置状态", "白马湖");
  EXPECT_EQ(again[1].misc(), "道友正忙于炼妖塔，请空闲后再试。");
  EXPECT_EQ(again[1].first("副本_置状态").text("数据/时间"), std::to_string(tower.seconds - 10));
  auto early = ask(1, "副本_取结果", "炼妖塔");
  EXPECT_EQ(early[1].misc(), "历练尚未结束，还需" + std::to_string(tower.seconds - 10) + "息。");
  EXPECT_EQ(ask(1, "副本_取结果", "白马湖")[1].misc(), "所报历练之地不符。");
  EXPECT_EQ(world->activityOf(alice.id), "炼妖塔");

  later(tower.seconds);
  const long long stones = alice.stones, cultivation = alice.cultivation;
  // First grant found (count 2), second missed; then the stones and cultivation.
  for (int pick : {1, 2, 100, static_cast<int>(tower.stonesHigh), static_cast<int>(tower.cultivationHigh)})
    random.push(pick);
  auto result = ask(1, "副本_取结果", "炼妖塔");
  EXPECT_EQ(result[1].types(), (std::vector<std::string>{"副本_取结果", "副本_置状态", "杂项消息", "灵石_背包"}));
  EXPECT_EQ(result[1].first("副本_置状态").text("数据/副本名称"), "云游");
  EXPECT_EQ(result[1].first("杂项消息").text("数据/类型"), "副本");
  EXPECT_GT(result[1].first("杂项消息").text("数据/战斗过程").size(), 10u);
  EXPECT_EQ(alice.stones, stones + tower.stonesHigh);
  EXPECT_EQ(alice.cultivation, cultivation + tower.cultivationHigh);
  EXPECT_EQ(alice.bag[0].id, tower.items[0].id);
  EXPECT_EQ(alice.bag[0].count, 2);
  EXPECT_EQ(world->activityOf(alice.id), "云游");
  // Stored as it is in memory.
  EXPECT_EQ(stored(1).stones, alice.stones);
  EXPECT_EQ(stored(1).bag[0], alice.bag[0]);
  EXPECT_EQ(ask(1, "副本_取结果", "炼妖塔")[1].misc(), "道友此刻并未历练。");
}

TEST_F(ZoneWorld, PlacesThatRefuseARun) {
  player(1, "青云子");
  EXPECT_EQ(ask(1, "副本_置状态", "不存在之地")[1].misc(), "此地无法历练。");
  EXPECT_EQ(ask(1, "副本_置状态", "宗门后山")[1].misc(), "道友尚未加入宗门，不能进入宗门试炼之地。");
  EXPECT_EQ(ask(1, "副本_置状态", "渡劫")[1].misc(), "道友修为尚未圆满，天劫未至。");
  player(2, "白鹤", "道天宗");
  EXPECT_EQ(ask(2, "副本_置状态", "宗门后山")[2].first("副本_置状态").text("数据/副本名称"), "宗门后山");
}

TEST_F(ZoneWorld, TeamMembersFollowTheLeaderAndShareTheResult) {
  Roster roster;
  world->setTeamRoster(&roster);
  Character& leader = player(1, "青云子");
  Character& member = player(2, "白鹤");
  player(3, "紫烟");
  roster.teams[leader.id] = {member.id, characters[3].id};
  ask(3, "副本_置状态", "白马湖");  // busy elsewhere: stays out of the leader's run

  auto entered = ask(1, "副本_置状态", "炼妖塔");
  EXPECT_EQ(entered[2].first("副本_置状态").text("数据/副本名称"), "队员");
  EXPECT_FALSE(entered.contains(3));
  EXPECT_EQ(world->activityOf(member.id), "队员");
  EXPECT_EQ(ask(2, "副本_取结果", "队员")[2].misc(), "请等待队长结算。");
  EXPECT_EQ(ask(2, "副本_置状态", "白马湖")[2].misc(), "道友正忙于队员，请空闲后再试。");

  later(data.world.place("炼妖塔")->seconds);
  const long long memberStones = member.stones;
  for (int pick : {100, 100, 20, 30}) random.push(pick);  // no items; 20 stones, 30 cultivation
  auto result = ask(1, "副本_取结果", "炼妖塔");
  EXPECT_EQ(member.stones, memberStones + 20);
  EXPECT_EQ(stored(2).stones, member.stones);
  EXPECT_EQ(result[2].first("副本_置状态").text("数据/副本名称"), "云游");
  EXPECT_EQ(result[2].first("杂项消息").text("数据/类型"), "副本");
  EXPECT_EQ(world->activityOf(member.id), "云游");

  // A leader who leaves frees the members at the next round.
  ask(1, "副本_置状态", "炼妖塔");
  EXPECT_EQ(world->activityOf(member.id), "队员");
  signOut(1);
  EXPECT_EQ(world->activityOf(member.id), "云游");
  auto round = sort(world->tick());
  EXPECT_EQ(round[2].first("副本_置状态").text("数据/副本名称"), "云游");
}

TEST_F(ZoneWorld, AfterRunsInARowTheScriptCheckHoldsUntilItsCodeComesBack) {
  data.rules.scriptCheckRuns = 2;
  player(1, "青云子");
  const int seconds = data.world.place("炼妖塔")->seconds;
  for (int run = 0; run < 2; ++run) {
    ask(1, "副本_置状态", "炼妖塔");
    later(seconds);
    ask(1, "副本_取结果", "炼妖塔");
    // Requests by hand between runs no longer reset the count.
    ask(1, "灵石_背包");
    world->answerScriptCheck(characters[1], "");
  }
  for (int pick : {10, 36, 1, 61}) random.push(pick);  // a, A, 1, Z of 0-9 a-z A-Z
  auto held = ask(1, "副本_置状态", "炼妖塔");
  EXPECT_EQ(held[1].first("杂项消息").text("数据/类型"), "脚本检测");
  EXPECT_EQ(held[1].first("杂项消息").text("数据/验证码"), "aA1Z");
  EXPECT_TRUE(held[1].first("副本_置状态").text("类型").empty());
  EXPECT_EQ(world->activityOf(characters[1].id), "云游");

  // Only the very code lifts it; a later refusal names the same code again.
  for (std::string_view wrong : {"", "aa1z", "aA1Z ", "AA1Z", "人物属性"}) {
    world->answerScriptCheck(characters[1], wrong);
    auto again = ask(1, "副本_置状态", "炼妖塔");
    EXPECT_EQ(again[1].first("杂项消息").text("数据/类型"), "脚本检测") << wrong;
    EXPECT_EQ(again[1].first("杂项消息").text("数据/验证码"), "aA1Z") << wrong;
    EXPECT_NE(again[1].misc().find("脚本检测尚未完成"), std::string::npos) << wrong;
  }
  world->answerScriptCheck(characters[1], "aA1Z");
  EXPECT_EQ(ask(1, "副本_置状态", "炼妖塔")[1].first("副本_置状态").text("数据/副本名称"), "炼妖塔");
}

TEST_F(ZoneWorld, TeamMembersFollowOnlyWhereThePlaceTakesThem) {
  Roster roster;
  world->setTeamRoster(&roster);
  Character& leader = player(1, "青云子", "道天宗");
  Character& brother = player(2, "白鹤", "道天宗");
  Character& stranger = player(3, "紫烟", "灵兽宗");
  Character& loner = player(4, "孤鸿");
  roster.teams[leader.id] = {brother.id, stranger.id, loner.id};

  auto entered = ask(1, "副本_置状态", "宗门后山");
  EXPECT_EQ(entered[2].first("副本_置状态").text("数据/副本名称"), "队员");
  for (int n : {3, 4}) {
    EXPECT_TRUE(entered[n].first("副本_置状态").text("类型").empty()) << n;
    EXPECT_NE(entered[n].misc().find("不能随队进入"), std::string::npos) << n;
    EXPECT_EQ(world->activityOf(characters[n].id), "云游") << n;
  }
  later(data.world.place("宗门后山")->seconds);
  const long long strangerStones = stranger.stones, lonerStones = loner.stones;
  for (int pick : {100, 20, 30}) random.push(pick);  // no item; 20 stones, 30 cultivation
  auto result = ask(1, "副本_取结果", "宗门后山");
  EXPECT_EQ(result[2].first("杂项消息").text("数据/类型"), "副本");
  EXPECT_FALSE(result.contains(3));
  EXPECT_EQ(stranger.stones, strangerStones);
  EXPECT_EQ(loner.stones, lonerStones);

  // Open ground takes every member.
  auto open = ask(1, "副本_置状态", "炼妖塔");
  for (int n : {2, 3, 4}) EXPECT_EQ(open[n].first("副本_置状态").text("数据/副本名称"), "队员") << n;
}

TEST_F(ZoneWorld, OnlyMembersStillInTheTeamAtTheEndShareTheResult) {
  Roster roster;
  world->setTeamRoster(&roster);
  Character& leader = player(1, "青云子");
  Character& stays = player(2, "白鹤");
  Character& kicked = player(3, "紫烟");
  Character& leaves = player(4, "孤鸿");
  roster.teams[leader.id] = {stays.id, kicked.id, leaves.id};
  ask(1, "副本_置状态", "炼妖塔");
  for (int n : {2, 3, 4}) EXPECT_EQ(world->activityOf(characters[n].id), "队员");

  // One is put out and the world hears of it; another drops out unheard
  // (the roster alone knows): neither is paid.
  roster.teams[leader.id] = {stays.id, leaves.id};
  auto freed = sort(world->teamsChanged({leader.id, stays.id, kicked.id, leaves.id}));
  EXPECT_EQ(freed[3].first("副本_置状态").text("数据/副本名称"), "云游");
  EXPECT_FALSE(freed.contains(2));
  EXPECT_EQ(world->activityOf(kicked.id), "云游");
  roster.teams[leader.id] = {stays.id};

  later(data.world.place("炼妖塔")->seconds);
  const long long staysStones = stays.stones, kickedStones = kicked.stones, leavesStones = leaves.stones;
  for (int pick : {100, 100, 20, 30}) random.push(pick);
  auto result = ask(1, "副本_取结果", "炼妖塔");
  EXPECT_EQ(stays.stones, staysStones + 20);
  EXPECT_EQ(kicked.stones, kickedStones);
  EXPECT_EQ(leaves.stones, leavesStones);
  EXPECT_EQ(stored(4).stones, leavesStones);
  EXPECT_EQ(result[4].first("副本_置状态").text("数据/副本名称"), "云游");
  EXPECT_NE(result[4].misc().find("并无所得"), std::string::npos);
  EXPECT_TRUE(result[4].first("副本_取结果").text("类型").empty());
  EXPECT_EQ(world->activityOf(leaves.id), "云游");
}

TEST_F(ZoneWorld, AMembersRunsCountTowardItsOwnScriptCheck) {
  data.rules.scriptCheckRuns = 2;
  Roster roster;
  world->setTeamRoster(&roster);
  Character& leader = player(1, "青云子");
  Character& member = player(2, "白鹤");
  player(3, "紫烟");
  roster.teams[leader.id] = {member.id};
  const int seconds = data.world.place("炼妖塔")->seconds;
  for (int run = 0; run < 2; ++run) {
    ask(1, "副本_置状态", "炼妖塔");
    later(seconds);
    ask(1, "副本_取结果", "炼妖塔");
  }
  // The member's own run is held as the leader's is.
  EXPECT_EQ(ask(2, "副本_置状态", "炼妖塔")[2].first("杂项消息").text("数据/类型"), "脚本检测");
  // A leader with a fresh count leads on; the held member stays behind.
  roster.teams.clear();
  roster.teams[characters[3].id] = {member.id};
  auto led = ask(3, "副本_置状态", "炼妖塔");
  EXPECT_EQ(led[2].first("杂项消息").text("数据/类型"), "脚本检测");
  EXPECT_EQ(world->activityOf(member.id), "云游");
}

TEST_F(ZoneWorld, DualCultivationKeepsACharacterFromRunsAndFromFollowing) {
  Roster roster;
  world->setTeamRoster(&roster);
  std::set<std::int64_t> dual;
  world->setOutsideActivity([&](std::int64_t id) -> std::optional<std::string> {
    if (dual.contains(id)) return "双修";
    return std::nullopt;
  });
  Character& leader = player(1, "青云子", "道天宗");
  Character& member = player(2, "白鹤");
  roster.teams[leader.id] = {member.id};
  dual = {leader.id, member.id};
  EXPECT_EQ(ask(1, "副本_置状态", "炼妖塔")[1].misc(), "道友正忙于双修，请空闲后再试。");
  EXPECT_EQ(ask(1, "挑战BOSS", "龙")[1].misc(), "道友正忙于双修，请空闲后再试。");
  EXPECT_EQ(ask(1, "宗门_宗门战", "荒岩州")[1].misc(), "道友正忙于双修，请空闲后再试。");
  EXPECT_EQ(world->activityOf(leader.id), "云游");

  dual = {member.id};
  auto entered = ask(1, "副本_置状态", "炼妖塔");
  EXPECT_EQ(entered[1].first("副本_置状态").text("数据/副本名称"), "炼妖塔");
  EXPECT_FALSE(entered.contains(2));
  EXPECT_FALSE(world->holdsRun(member.id));
  EXPECT_TRUE(world->holdsRun(leader.id));
}

TEST_F(ZoneWorld, ARealmGateOpensOnlyThroughTheTribulation) {
  Character& alice = player(1, "青云子");
  const int gate = data.world.nextGate(0);
  ASSERT_GT(gate, 1);
  // All the cultivation in the world stops one level short of the gate.
  EXPECT_TRUE(gainCultivation(alice, data.thresholds.back(), data));
  EXPECT_EQ(alice.level, gate - 1);
  EXPECT_FALSE(gainCultivation(alice, 1, data));

  const int seconds = data.world.tribulation.seconds;
  auto failIt = [&](int pick) {
    EXPECT_EQ(ask(1, "副本_置状态", "渡劫")[1].first("副本_置状态").text("数据/时间"), std::to_string(seconds));
    later(seconds);
    random.push(pick);
    return ask(1, "副本_取结果", "渡劫");
  };
  const long long health = alice.health;
  auto failed = failIt(data.world.tribulation.successPercent + 1);
  EXPECT_EQ(alice.level, gate - 1);
  EXPECT_LT(alice.health, health);
  EXPECT_EQ(failed[1].first("杂项消息").text("数据/类型"), "副本");
  EXPECT_EQ(failed[1].first("副本_置状态").text("数据/副本名称"), "云游");

  auto passed = failIt(1);
  // Through the gate and on to the level short of the next one.
  EXPECT_EQ(alice.level, data.world.nextGate(gate) - 1);
  EXPECT_EQ(alice.health, attributesOf(alice, data).health);
  EXPECT_FALSE(passed[1].first("渡劫").text("数据").empty());
  EXPECT_EQ(passed[1].first("基础三属性").text("数据/血量"), std::to_string(alice.health));
  EXPECT_EQ(stored(1).level, alice.level);
}

TEST_F(ZoneWorld, ABossIsHitByAllAndEveryWatcherSeesItsHealth) {
  data.world.bosses["龙"].health = 1000000000000;  // past 32 bits
  makeWorld();
  Character& alice = player(1, "青云子");
  player(2, "白鹤");
  EXPECT_EQ(ask(2, "取BOSS血量", "龙")[2].first("BOSS血量").text("数据/剩余"), "1000000000000");

  const BossRule& dragon = data.world.bosses["龙"];
  const Attributes a = attributesOf(alice, data);
  const long long strike = (a.martial + a.magic) * dragon.damagePercent / 100 - dragon.defence;
  random.push(100);
  auto hit = ask(1, "挑战BOSS", "龙");
  EXPECT_EQ(hit[1].misc(), "你对【龙】造成了" + std::to_string(strike) + "点伤害。");
  // The bar before the notice, whose box holds back what follows it.
  EXPECT_EQ(hit[1].types(), (std::vector<std::string>{"BOSS血量", "杂项消息"}));
  EXPECT_EQ(hit[1].first("BOSS血量").text("数据/剩余"), std::to_string(1000000000000 - strike));
  EXPECT_EQ(hit[2].first("BOSS血量").text("数据/剩余"), std::to_string(1000000000000 - strike));
  EXPECT_EQ(hit[2].first("BOSS血量").text("数据/上限"), "1000000000000");

  auto tooSoon = ask(1, "挑战BOSS", "龙");
  EXPECT_EQ(tooSoon[1].misc(), "气力未复，还需" + std::to_string(dragon.cooldownSeconds) + "息方可再战。");
  EXPECT_FALSE(tooSoon.contains(2));

  // Watching the other boss now: 龙's health no longer reaches that player.
  ask(2, "取BOSS血量", "凤");
  later(dragon.cooldownSeconds);
  EXPECT_FALSE(ask(1, "挑战BOSS", "龙").contains(2));

  // Kept in the database: a fresh world (a restarted zone) sees the same health.
  makeWorld();
  EXPECT_LT(std::stoll(ask(2, "取BOSS血量", "龙")[2].first("BOSS血量").text("数据/剩余")), 1000000000000 - strike);

  ask(1, "副本_置状态", "炼妖塔");
  later(dragon.cooldownSeconds);
  EXPECT_EQ(ask(1, "挑战BOSS", "龙")[1].misc(), "道友正忙于炼妖塔，请空闲后再试。");
}

TEST_F(ZoneWorld, AFallenBossRewardsEveryoneByDamageAndReturnsLater) {
  BossRule& phoenix = data.world.bosses["凤"];
  Character& alice = player(1, "青云子");
  Character& bob = player(2, "白鹤");
  const Attributes a = attributesOf(alice, data);
  const long long strike = (a.martial + a.magic) * phoenix.damagePercent / 100 - phoenix.defence;
  phoenix.health = strike * 3;  // alice one blow, bob two
  phoenix.items.clear();
  makeWorld();
  for (int i = 0; i < 3; ++i) random.push(100);
  ask(1, "挑战BOSS", "凤");
  // Alice leaves: her share still reaches her, in the database.
  const long long aliceStones = stored(1).stones;
  signOut(1);
  ask(2, "挑战BOSS", "凤");
  later(phoenix.cooldownSeconds);
  const long long bobStones = bob.stones;
  auto fall = ask(2, "挑战BOSS", "凤");
  EXPECT_EQ(fall[2].first("BOSS血量").text("数据/剩余"), "0");
  ASSERT_GE(fall[2].messages.size(), 3u);
  EXPECT_EQ(fall[2].messages[0].text("类型"), "BOSS血量");
  EXPECT_NE(fall[2].messages[1].text("数据/内容").find("一击定乾坤"), std::string::npos);
  EXPECT_EQ(bob.stones, bobStones + phoenix.stones * 2 / 3);
  EXPECT_EQ(stored(2).stones, bob.stones);
  EXPECT_EQ(stored(1).stones, aliceStones + phoenix.stones / 3);
  bool announced = false;
  for (const auto& m : fall[2].messages) announced |= m.text("数据/内容").find("伏诛") != std::string::npos;
  EXPECT_TRUE(announced);

  later(phoenix.cooldownSeconds);
  EXPECT_NE(ask(2, "挑战BOSS", "凤")[2].misc().find("已被击退"), std::string::npos);
  later(phoenix.respawnSeconds);
  EXPECT_EQ(ask(2, "取BOSS血量", "凤")[2].first("BOSS血量").text("数据/剩余"), std::to_string(phoenix.health));
}

TEST_F(ZoneWorld, ASectWarIsJoinedByOtherSectsAndTheStrongerHoldsThePlace) {
  Character& alice = player(1, "青云子", "道天宗");
  Character& bob = player(2, "白鹤", "灵兽宗");
  player(3, "散修");
  EXPECT_EQ(ask(3, "宗门_宗门战", "荒岩州")[3].misc(), "道友尚未加入宗门，无法参与宗门战。");
  EXPECT_EQ(ask(1, "宗门_宗门战", "天道山")[1].misc(), "此地已有天道守护。");

  const int seconds = data.world.sectWar.seconds;
  auto started = ask(1, "宗门_宗门战", "荒岩州");
  EXPECT_EQ(started[1].first("副本_置状态").text("数据/副本名称"), "宗门战");
  EXPECT_EQ(started[1].first("副本_置状态").text("数据/时间"), std::to_string(seconds));
  EXPECT_NE(started[2].misc().find("【道天宗】向【荒岩州】发起宗门战"), std::string::npos);
  EXPECT_FALSE(started.contains(3));  // no sect, no call
  EXPECT_EQ(ask(1, "副本_置状态", "炼妖塔")[1].misc(), "道友正忙于宗门战，请空闲后再试。");

  later(30);
  auto joined = ask(2, "宗门_宗门战", "荒岩州");
  EXPECT_EQ(joined[2].first("副本_置状态").text("数据/时间"), std::to_string(seconds - 30));
  EXPECT_EQ(world->activityOf(bob.id), "宗门战");

  later(seconds);
  for (int pick : {80, 120}) random.push(pick);  // alice's day is poor, bob's good
  auto ended = sort(world->tick());
  EXPECT_EQ(ended[1].misc(), "宗门战结束，【灵兽宗】占领了【荒岩州】。");
  EXPECT_EQ(ended[2].first("副本_置状态").text("数据/副本名称"), "云游");
  EXPECT_EQ(world->activityOf(alice.id), "云游");
  EXPECT_EQ(ask(2, "宗门_数据", "基础信息")[2].first("宗门_基础数据").text("数据/宗门领地"), "荒岩州");
  EXPECT_EQ(ask(1, "宗门_数据", "基础信息")[1].first("宗门_基础数据").text("数据/宗门领地"), "无");

  // The holder defends: alone on the field the attacker still wins it back.
  ask(1, "宗门_宗门战", "荒岩州");
  later(seconds);
  random.push(100);
  EXPECT_EQ(sort(world->tick())[1].misc(), "宗门战结束，【道天宗】占领了【荒岩州】。");
}

}  // namespace
}  // namespace qinglan::test
