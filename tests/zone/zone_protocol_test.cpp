// The game protocol end to end over loopback, through the core's codec and
// framing: registration, sign-in, character creation, attributes, the bag,
// item actions, purchases, cultivation ticks, double sign-in, restarts.

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "protocol/json_document.h"
#include "protocol/request_table.h"
#include "protocol/text.h"
#include "zone/storage/zone_store.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using K = MessageKind;

JsonDocument parsed(const std::optional<ZoneMessage>& m) {
  JsonDocument doc;
  if (m) doc.parse(m->data);
  return doc;
}

std::string textOf(const std::optional<ZoneMessage>& m) { return m ? m->data : std::string("(nothing)"); }

class ZoneProtocol : public ::testing::Test {
 protected:
  ZoneHarness zone;
};

TEST_F(ZoneProtocol, GreetsEveryConnection) {
  ZoneClient client(zone.clock);
  ASSERT_TRUE(client.connect(zone.gamePort()));
  auto hello = client.next();
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->kind, K::Connect);
  EXPECT_EQ(hello->data, shippedData().welcome);
}

TEST_F(ZoneProtocol, RegistrationChecksAndOncePerMachine) {
  auto client = zone.connect();
  struct Case {
    std::string account;
    std::string password;
    std::string machine;
    std::string answer;
  };
  const Case cases[] = {
      {"alice", "secret", testMachineCode(1), "注册成功，请牢记您的账号和密码。"},
      {"bob", "secret", testMachineCode(1), "一台电脑一个IP只能注册一次！"},
      {"ALICE", "secret", testMachineCode(2), "该账号已被注册，请换一个账号。"},
      {"", "secret", testMachineCode(3), "账号和密码不能为空。"},
      {"carol", "", testMachineCode(3), "账号和密码不能为空。"},
      {"a_b", "secret", testMachineCode(3), "账号只能为中文、英文、数字组合，且不超过16个字。"},
      {"carol", "secret", "not-a-machine-code", "机器码无效，请重新打开客户端后再试。"},
      {"carol", std::string(65, 'p'), testMachineCode(3), "密码不能超过64个字符。"},
      {"道友carol", "secret", testMachineCode(3), "注册成功，请牢记您的账号和密码。"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(client->registerAccount(c.account, c.password, c.machine), c.answer) << c.account;
}

TEST(ZoneRegistration, AnAddressRegistersAFewAccountsADayWhateverMachineCodesItSends) {
  ZoneHarness zone(false);
  zone.limits.registrationsPerAddressPerDay = 2;
  zone.start();
  auto from = [&](const std::string& address) {
    auto client = std::make_unique<ZoneClient>(zone.clock);
    EXPECT_TRUE(client->connect(zone.gamePort(), "127.0.0.1", address));
    EXPECT_TRUE(client->waitFor(K::Connect));
    return client;
  };
  auto here = from("127.0.0.1");
  EXPECT_EQ(here->registerAccount("a1", "secret", testMachineCode(1)), "注册成功，请牢记您的账号和密码。");
  EXPECT_EQ(here->registerAccount("a2", "secret", testMachineCode(2)), "注册成功，请牢记您的账号和密码。");
  EXPECT_EQ(here->registerAccount("a3", "secret", testMachineCode(3)), "一台电脑一个IP只能注册一次！");
  EXPECT_EQ(from("127.0.0.1")->registerAccount("a3", "secret", testMachineCode(4)), "一台电脑一个IP只能注册一次！");
  EXPECT_EQ(from("127.0.0.2")->registerAccount("b1", "secret", testMachineCode(5)), "注册成功，请牢记您的账号和密码。");
  zone.clock.set({2024, 3, 16, 0, 0, 1});  // the next day
  EXPECT_EQ(from("127.0.0.1")->registerAccount("a3", "secret", testMachineCode(6)), "注册成功，请牢记您的账号和密码。");
}

TEST_F(ZoneProtocol, SignInAnswers) {
  auto client = zone.connect();
  ASSERT_EQ(client->registerAccount("alice", "secret", testMachineCode(1)), "注册成功，请牢记您的账号和密码。");
  EXPECT_EQ(client->signIn("alice", "wrong", testMachineCode(1)), "账号或密码错误，请重新输入。");
  EXPECT_EQ(client->signIn("nobody", "secret", testMachineCode(1)), "账号或密码错误，请重新输入。");
  EXPECT_EQ(client->signIn("alice", "", testMachineCode(1)), "账号和密码输入不能为空，请输入账号密码后重试。");
  EXPECT_EQ(client->signIn("Alice", "secret", testMachineCode(1)), "暂无角色");
  client->send("新建角色", {"女", "青云子"});
  EXPECT_EQ(textOf(client->waitFor(K::CreateCharacter)), "角色创建成功");

  auto again = zone.connect();
  EXPECT_EQ(again->signIn("alice", "secret", testMachineCode(9)), "登陆成功");
}

TEST_F(ZoneProtocol, CharacterCreationRefusals) {
  auto first = zone.player("alice", "青云子", 1);
  auto client = zone.connect();
  ASSERT_EQ(client->registerAccount("bob", "pw", testMachineCode(2)), "注册成功，请牢记您的账号和密码。");
  ASSERT_EQ(client->signIn("bob", "pw", testMachineCode(2)), "暂无角色");
  struct Case {
    const char* gender;
    const char* name;
    const char* answer;
  };
  const Case cases[] = {
      {"男", "青云子", "该道号已被其他道友使用，请换一个。"},
      {"男", "QingYun", "角色创建成功"},
      {"女", "qingyun", "道友已有角色，无需重复创建。"},
  };
  const Case invalid[] = {{"男", "", ""},
                          {"男", "a b", ""},
                          {"男", "请输入您的道号", ""},
                          {"男", "九个字的名字太长了", ""},
                          {"男", "名字;--", ""}};
  for (const Case& c : invalid) {
    client->send("新建角色", {c.gender, c.name});
    EXPECT_EQ(textOf(client->waitFor(K::CreateCharacter)), "道号只能由中文、英文、数字组成，且不超过8个字。") << c.name;
  }
  client->send("新建角色", {"妖", "Someone"});
  EXPECT_EQ(textOf(client->waitFor(K::CreateCharacter)), "请选择男修或女修。");
  for (const Case& c : cases) {
    client->send("新建角色", {c.gender, c.name});
    EXPECT_EQ(textOf(client->waitFor(K::CreateCharacter)), c.answer) << c.name;
  }
}

TEST_F(ZoneProtocol, AttributesSheetAndBag) {
  auto client = zone.player("alice", "青云子", 1);
  client->send("基础三属性");
  JsonDocument base = parsed(client->waitFor(K::BaseAttributes));
  EXPECT_EQ(base.text("道号"), "青云子");
  EXPECT_EQ(base.text("健康"), base.text("血量"));
  EXPECT_EQ(base.text("宗门"), "空");
  EXPECT_EQ(base.text("种族"), "1");
  for (const char* key : {"用户组", "邪心值", "运势"}) EXPECT_TRUE(base.has(key)) << key;

  client->send("人物属性");
  JsonDocument sheet = parsed(client->waitFor(K::CharacterSheet));
  EXPECT_EQ(sheet.text("性别"), "男");
  EXPECT_EQ(sheet.text("等级"), "0");
  EXPECT_EQ(sheet.text("修为"), "0");
  EXPECT_EQ(sheet.text("道侣"), "");
  for (const char* slot : {"武器", "服饰", "特殊"}) EXPECT_EQ(sheet.text(std::string("法宝/") + slot + "/ID"), "0");
  for (const char* key : {"血量", "防御", "武学", "道法", "身法", "战斗力"})
    EXPECT_FALSE(sheet.text(std::string("属性/") + key).empty()) << key;

  client->send("灵石_背包");
  JsonDocument bag = parsed(client->waitFor(K::BagData));
  EXPECT_EQ(bag.text("灵石"), std::to_string(shippedData().rules.startStones));
  EXPECT_EQ(bag.memberCount("背包"), 80);
  EXPECT_EQ(bag.text("背包/1/ID"), "50001");
  EXPECT_EQ(bag.text("背包/1/类型"), "5");
  EXPECT_EQ(bag.text("背包/2/ID"), "10001");
  EXPECT_EQ(bag.text("背包/2/数量"), "5");
  EXPECT_EQ(bag.text("背包/80/ID"), "0");
}

TEST_F(ZoneProtocol, OpenUseAndSell) {
  auto client = zone.player("alice", "青云子", 1);
  client->send("物品_使用出售", {"打开", "1", "1"});
  JsonDocument opened = parsed(client->waitFor(K::Misc));
  EXPECT_EQ(opened.text("类型"), "打开");
  EXPECT_NE(opened.text("内容").find("新手礼包"), std::string::npos);

  client->send("物品_使用出售", {"出售", "2", "2"});
  JsonDocument sold = parsed(client->waitFor(K::Misc));
  EXPECT_EQ(sold.text("类型"), "出售");
  client->send("灵石_背包");
  JsonDocument bag = parsed(client->waitFor(K::BagData));
  EXPECT_EQ(bag.text("背包/2/数量"), "3");
  long long expected = shippedData().rules.startStones + shippedData().rules.open.at(50001).stones.low +
                       2 * shippedData().rules.sellByQuality[0];
  EXPECT_EQ(bag.text("灵石"), std::to_string(expected));

  // Full health: the herb stays in the bag and the answer says why.
  client->send("物品_使用出售", {"使用", "2", "1"});
  JsonDocument refused = parsed(client->waitFor(K::Misc));
  EXPECT_EQ(refused.text("类型"), "使用");
  EXPECT_NE(refused.text("内容").find("健康已满"), std::string::npos);
}

TEST_F(ZoneProtocol, PurchaseThenAPillCrossesARealm) {
  auto client = zone.player("alice", "青云子", 1);
  client->send("物品_购买", {"10004", "1"});
  EXPECT_NE(textOf(client->waitFor(K::Purchase)).find("购买成功"), std::string::npos);
  JsonDocument bag = parsed(client->waitFor(K::BagData));  // pushed after a purchase
  EXPECT_EQ(bag.text("背包/3/ID"), "10004");
  EXPECT_EQ(bag.text("灵石"), std::to_string(shippedData().rules.startStones - shippedData().shopPrice(10004)));

  client->send("物品_购买", {"20021", "9"});
  EXPECT_NE(textOf(client->waitFor(K::Purchase)).find("灵石不足"), std::string::npos);
  client->send("物品_购买", {"99999", "1"});
  EXPECT_EQ(textOf(client->waitFor(K::Purchase)), "钱万宝没有出售这件物品。");

  client->send("物品_使用出售", {"使用", "3", "1"});
  EXPECT_EQ(parsed(client->waitFor(K::Misc)).text("类型"), "使用");
  std::string notice = textOf(client->waitFor(K::Tribulation));
  EXPECT_NE(notice.find(shippedData().realmNames.at(1)[0]), std::string::npos) << notice;
  // The feed asks for the header only after the three herbs: the new
  // realm's health comes unasked.
  JsonDocument header = parsed(client->waitFor(K::BaseAttributes));
  EXPECT_GT(std::stoll(header.text("血量")), shippedData().rules.health.at(0));
}

// Opens the starter pack in slot 1; the bag slot that then holds `id`.
std::string openStarterPackFor(ZoneClient& client, const std::string& id) {
  client.send("物品_使用出售", {"打开", "1", "1"});
  if (!client.waitFor(K::Misc)) return {};
  client.send("灵石_背包");
  JsonDocument bag = parsed(client.waitFor(K::BagData));
  for (int n = 1; n <= 80; ++n)
    if (bag.text("背包/" + std::to_string(n) + "/ID") == id) return std::to_string(n);
  return {};
}

TEST_F(ZoneProtocol, EquipAndTakeOff) {
  auto client = zone.player("alice", "青云子", 1);
  const std::string swordSlot = openStarterPackFor(*client, "20002");
  ASSERT_FALSE(swordSlot.empty());

  client->send("装备法宝", {swordSlot});
  EXPECT_EQ(parsed(client->waitFor(K::Misc)).text("类型"), "装备");
  JsonDocument sheet = parsed(client->waitFor(K::CharacterSheet));
  EXPECT_EQ(sheet.text("法宝/武器/ID"), "20002");
  EXPECT_EQ(parsed(client->waitFor(K::BagData)).text("背包/" + swordSlot + "/ID"), "0");

  client->send("卸下法宝", {"武器"});
  EXPECT_EQ(parsed(client->waitFor(K::Misc)).text("类型"), "卸下");
  EXPECT_EQ(parsed(client->waitFor(K::CharacterSheet)).text("法宝/武器/ID"), "0");
  client->send("卸下法宝", {"武器"});
  EXPECT_EQ(parsed(client->waitFor(K::Misc)).text("内容"), "该位置没有装备法宝。");
}

TEST_F(ZoneProtocol, ComprehendingSendsTheBagTheClientDoesNotAskFor) {
  auto client = zone.player("alice", "青云子", 1);
  const std::string bookSlot = openStarterPackFor(*client, "40011");
  ASSERT_FALSE(bookSlot.empty()) << "the starter pack holds a manual";

  client->send("物品_使用出售", {"参悟", bookSlot, "1"});
  JsonDocument learned = parsed(client->waitFor(K::Misc));
  EXPECT_EQ(learned.text("类型"), "参悟");
  EXPECT_NE(learned.text("内容").find("御剑术"), std::string::npos) << learned.text("内容");
  EXPECT_EQ(parsed(client->waitFor(K::BagData)).text("背包/" + bookSlot + "/ID"), "0");
}

TEST_F(ZoneProtocol, CultivationTicksReachSignedInCharactersOnly) {
  auto player = zone.player("alice", "青云子", 1);
  auto bystander = zone.connect();
  const auto& rules = shippedData().rules;

  auto stats = zone.zone().tickNow();
  EXPECT_EQ(stats.players, 1U);
  JsonDocument idle = parsed(player->waitFor(K::Idle));
  EXPECT_EQ(idle.text("灵石"), std::to_string(rules.tickStones.low));
  EXPECT_EQ(idle.text("修为"), std::to_string(rules.tickCultivation));
  EXPECT_TRUE(bystander->collect(std::chrono::milliseconds(100)).empty());

  // Enough ticks for the first realm: the last one brings a 渡劫 notice.
  long long needed = shippedData().thresholds[0] / rules.tickCultivation;
  for (long long i = 1; i < needed; ++i) zone.zone().tickNow();
  EXPECT_TRUE(player->waitFor(K::Tribulation));
  player->send("人物属性");
  EXPECT_EQ(parsed(player->waitFor(K::CharacterSheet)).text("等级"), "1");
}

TEST_F(ZoneProtocol, AWanderingBattleArrivesAsAMiscMessageWithItsRecord) {
  auto player = zone.player("alice", "青云子", 1);
  zone.random.push({1, 100, 0});  // stones, the battle roll, the first monster
  zone.zone().tickNow();
  ASSERT_TRUE(player->waitFor(K::Idle));
  JsonDocument battle = parsed(player->waitFor(K::Misc));
  EXPECT_EQ(battle.text("类型"), "战斗");
  EXPECT_FALSE(battle.text("内容").empty());
  EXPECT_GT(lineCount(battle.text("战斗过程")), 3);
}

TEST_F(ZoneProtocol, SecondSignInSignsTheFirstConnectionOff) {
  auto first = zone.player("alice", "青云子", 1);
  auto second = zone.connect();
  EXPECT_EQ(second->signIn("alice", "pw-alice", testMachineCode(1)), "登陆成功");
  EXPECT_EQ(textOf(first->waitFor(K::SignOff)), "您的账号已在别处登录，您已被迫下线。");

  first->send("基础三属性");
  EXPECT_EQ(textOf(first->waitFor(K::InfoNotice)), "请先登录。");
  zone.zone().tickNow();
  EXPECT_TRUE(second->waitFor(K::Idle));
  EXPECT_FALSE(first->waitFor(K::Idle, std::chrono::milliseconds(200)));
  EXPECT_FALSE(first->closedByPeer(std::chrono::milliseconds(50)));  // it may sign in again
}

TEST_F(ZoneProtocol, EveryRequestIsCheckedAgainstItsConnectionsAccount) {
  auto alice = zone.player("alice", "青云子", 1);
  auto bob = zone.player("bob", "白鹤", 2);
  struct Case {
    SessionCredentials as;
    const char* notice;
  };
  const Case cases[] = {{{"bob", "pw-bob"}, "账号验证失败，请重新登录。"},
                        {{"alice", "pw-bob"}, "账号验证失败，请重新登录。"},
                        {{"alice", ""}, "账号验证失败，请重新登录。"}};
  for (const Case& c : cases) {
    alice->sendAs(c.as, "灵石_背包");
    EXPECT_EQ(textOf(alice->waitFor(K::InfoNotice)), c.notice) << c.as.account;
  }
  auto stranger = zone.connect();
  stranger->sendAs({"alice", "pw-alice"}, "物品_购买", {"10001", "1"});
  EXPECT_EQ(textOf(stranger->waitFor(K::InfoNotice)), "请先登录。");
  EXPECT_FALSE(alice->waitFor(K::BagData, std::chrono::milliseconds(100)));
}

TEST_F(ZoneProtocol, FeaturesNotYetOpenSaySo) {
  auto client = zone.player("alice", "青云子", 1);
  const std::set<std::string_view> served{"登录",
                                          "注册",
                                          "新建角色",
                                          "基础三属性",
                                          "人物属性",
                                          "灵石_背包",
                                          "物品_使用出售",
                                          "装备法宝",
                                          "卸下法宝",
                                          "物品_购买",
                                          "户部_更改道号",
                                          "户部_修改密码",
                                          "古墓",
                                          "法宝_强化_修理",
                                          "副本_置状态",
                                          "副本_取结果",
                                          "取BOSS血量",
                                          "挑战BOSS",
                                          "宗门_宗门战",
                                          "宗门_数据",
                                          "专精_技能属性",
                                          "专精",
                                          "技能_熟练_遗忘",
                                          "宗门_加入",
                                          "宗门_退出",
                                          "宗门_学习功法",
                                          "队伍数据",
                                          "队伍_创建",
                                          "队伍_加入",
                                          "队伍_离队",
                                          "队伍_踢队员",
                                          "队伍_取队友战力",
                                          "演武榜数据",
                                          "演武榜_挑战",
                                          "战斗_挑战道友",
                                          "喜结良缘",
                                          "喜结良缘_是否同意",
                                          "好聚好散",
                                          "进入双修",
                                          "双修_是否同意"};
  const std::set<std::string_view> trade{"交易申请",  "交易_是否同意", "交易_确认", "交易_结算",
                                         "交易_退出", "炼丹",          "挖矿游戏"};
  for (const RequestType& type : requestTypes()) {
    if (served.contains(type.name) || trade.contains(type.name)) continue;
    JsonDocument doc;
    doc.setText("类型", type.name);
    doc.setText("数据/账号", client->credentials.account);
    doc.setText("数据/密码", client->credentials.password);
    for (std::string_view field : type.fields) doc.setText("数据/" + std::string(field), "1");
    client->sendJson(doc.toText());
    EXPECT_EQ(textOf(client->waitFor(K::InfoNotice)), "该功能暂未开放，敬请期待。") << type.name;
  }
}

TEST_F(ZoneProtocol, CharactersSurviveARestart) {
  {
    auto client = zone.player("alice", "青云子", 1);
    client->send("物品_购买", {"10002", "4"});
    ASSERT_TRUE(client->waitFor(K::BagData));
    zone.zone().tickNow();
    ASSERT_TRUE(client->waitFor(K::Idle));
  }
  zone.restart();
  auto client = zone.connect();
  EXPECT_EQ(client->signIn("alice", "pw-alice", testMachineCode(1)), "登陆成功");
  client->send("灵石_背包");
  JsonDocument bag = parsed(client->waitFor(K::BagData));
  EXPECT_EQ(bag.text("背包/3/ID"), "10002");
  EXPECT_EQ(bag.text("背包/3/数量"), "4");
  const auto& data = shippedData();
  EXPECT_EQ(bag.text("灵石"),
            std::to_string(data.rules.startStones - 4 * data.shopPrice(10002) + data.rules.tickStones.low));
  client->send("人物属性");
  EXPECT_EQ(parsed(client->waitFor(K::CharacterSheet)).text("修为"), std::to_string(data.rules.tickCultivation));
  EXPECT_EQ(client->registerAccount("alice", "x", testMachineCode(5)), "该账号已被注册，请换一个账号。");
}

// What a second reader sees on disk is what a zone killed without its
// final save would come back with: each round's progress within the save
// rounds, and everything at sign-out.
TEST_F(ZoneProtocol, ProgressReachesTheDatabaseWithinTheSaveRoundsAndAtSignOut) {
  const std::vector<std::string> names = {"甲子", "乙丑", "丙寅"};
  std::vector<std::unique_ptr<ZoneClient>> players;
  for (std::size_t i = 0; i < names.size(); ++i)
    players.push_back(zone.player("p" + std::to_string(i), names[i], static_cast<int>(i) + 1));
  auto opened = zone::RankingReader::open(zone.zone().dataDir());
  ASSERT_TRUE(opened);
  zone::RankingReader reader = opened.take();
  auto onDisk = [&](const std::string& name) -> long long {
    for (const auto& row : reader.top(10))
      if (row.name == name) return row.cultivation;
    return -1;
  };
  auto sheet = [](ZoneClient& c) {
    c.send("人物属性");
    return leadingInteger(parsed(c.waitFor(K::CharacterSheet)).text("修为"));
  };
  const long long perRound = shippedData().rules.tickCultivation;

  // Few enough rounds to stay below the first realm, so each brings the same.
  for (int round = 1; round <= zone::kProgressSaveRounds + 3; ++round) {
    zone.zone().tickNow();
    for (auto& p : players) ASSERT_TRUE(p->waitFor(K::Idle));
    if (round < zone::kProgressSaveRounds) continue;
    for (std::size_t i = 0; i < players.size(); ++i) {
      const long long latest = sheet(*players[i]);
      EXPECT_LE(latest - onDisk(names[i]), (zone::kProgressSaveRounds - 1) * perRound)
          << names[i] << " round " << round;
    }
  }

  const long long latest = sheet(*players[0]);
  players[0]->close();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (onDisk(names[0]) != latest && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_EQ(onDisk(names[0]), latest) << "signing out writes at once";
}

TEST_F(ZoneProtocol, TheLogNamesEventsButNeverAPassword) {
  auto client = zone.player("alice", "青云子", 1);
  EXPECT_EQ(client->signIn("alice", "wrong-Pa55", testMachineCode(1)), "账号或密码错误，请重新输入。");
  zone.stop();
  std::string log = zone.logText();
  EXPECT_NE(log.find("started"), std::string::npos);
  EXPECT_NE(log.find("connection 1 from 127.0.0.1"), std::string::npos);
  EXPECT_NE(log.find("alice"), std::string::npos);
  EXPECT_EQ(log.find("pw-alice"), std::string::npos);
  EXPECT_EQ(log.find("wrong-Pa55"), std::string::npos);
}

}  // namespace
}  // namespace qinglan::test
