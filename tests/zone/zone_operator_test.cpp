// The host's commands through the zone's control socket: listing, signing
// out and banning players while they play, only from the zone's own user,
// and the same database commands on a stopped zone.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <fstream>

#include "ledger_check.h"
#include "support/temp_dir.h"
#include "zone/game/operator_commands.h"
#include "zone/server/operator_socket.h"
#include "zone/storage/zone_store.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using K = MessageKind;
constexpr const char* kShutOut = "大区主人已禁止此账号或地址进入本大区。";
constexpr const char* kWelcome = "注册成功，请牢记您的账号和密码。";
constexpr const char* kWrongPassword = "账号或密码错误，请重新输入。";
constexpr const char* kCodeLine = "one-time code for alice: ";
const DateTime kSaturdayNight{2024, 3, 16, 22, 0, 0};  // the registry office is closed

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The code in a reset-password answer.
std::string codeIn(const std::string& answer) {
  const auto at = answer.find(kCodeLine);
  if (at == std::string::npos) return {};
  const auto from = at + std::string_view(kCodeLine).size();
  return answer.substr(from, answer.find('\n', from) - from);
}

std::string signOffText(const std::optional<ZoneMessage>& m) { return m ? m->data : std::string("(nothing)"); }

class ZoneOperator : public ::testing::Test {
 protected:
  std::string ask(const std::string& line) {
    auto answer = zone::askRunningZone(zone.options.dataDir, line);
    EXPECT_TRUE(answer) << line;
    return answer.value_or("");
  }
  std::unique_ptr<ZoneClient> from(const std::string& address) {
    auto client = std::make_unique<ZoneClient>(zone.clock);
    EXPECT_TRUE(client->connect(zone.gamePort(), "127.0.0.1", address));
    EXPECT_TRUE(client->waitFor(K::Connect));
    return client;
  }
  ZoneHarness zone;
};

TEST_F(ZoneOperator, TheHostListsSignsOutAndBansPlayersWhileTheyPlay) {
  auto alice = zone.player("alice", "青云子", 1);
  auto bob = from("127.0.0.2");
  ASSERT_EQ(bob->registerAccount("bob", "pw-bob", testMachineCode(2)), kWelcome);
  ASSERT_EQ(bob->signIn("bob", "pw-bob", testMachineCode(2)), "暂无角色");

  const std::string players = ask("players");
  EXPECT_NE(players.find("alice\t青云子\t127.0.0.1"), std::string::npos) << players;
  EXPECT_NE(players.find("bob\t\t127.0.0.2"), std::string::npos) << players;
  EXPECT_NE(ask("accounts").find("bob\t2024-03-15 10:00:00\t127.0.0.2"), std::string::npos);

  EXPECT_EQ(ask("kick alice"), "signed out alice\n");
  EXPECT_EQ(signOffText(alice->waitFor(K::SignOff)), "您已被大区主人请下线。");
  EXPECT_EQ(ask("kick alice"), "alice is not signed in\n");

  EXPECT_EQ(ask("ban account BOB"), "banned account bob\n");  // the account's key, whatever its case
  EXPECT_EQ(signOffText(bob->waitFor(K::SignOff)), "您已被大区主人封禁。");
  EXPECT_EQ(bob->signIn("bob", "pw-bob", testMachineCode(2)), kShutOut);
  EXPECT_EQ(ask("ban address 127.0.0.3"), "banned address 127.0.0.3\n");
  EXPECT_EQ(from("127.0.0.3")->registerAccount("carol", "pw", testMachineCode(3)), kShutOut);
  const std::string bans = ask("bans");
  EXPECT_NE(bans.find("account bob"), std::string::npos) << bans;
  EXPECT_NE(bans.find("address 127.0.0.3"), std::string::npos) << bans;

  EXPECT_EQ(ask("unban account bob"), "let in again account bob\n");
  EXPECT_EQ(bob->signIn("bob", "pw-bob", testMachineCode(2)), "暂无角色");
  EXPECT_NE(ask("nonsense").find("unknown command nonsense"), std::string::npos);
  // The economy at a glance: balanced, alice's starting stones, where they came from.
  const std::string ledger = ask("ledger");
  EXPECT_NE(ledger.find("the ledger balances"), std::string::npos) << ledger;
  EXPECT_NE(ledger.find("1 characters hold "), std::string::npos) << ledger;
  EXPECT_NE(ledger.find("stones by cause: creation +"), std::string::npos) << ledger;

  // Every action leaves its line with its time.
  std::ifstream log(zone.options.dataDir / "operator.log");
  std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("2024-03-15 10:00:00 kick alice\n"), std::string::npos) << all;
  EXPECT_NE(all.find("2024-03-15 10:00:00 ban account BOB\n"), std::string::npos) << all;
}

TEST_F(ZoneOperator, OnlyTheZonesOwnUserMayCommandIt) {
  struct stat info {};
  ASSERT_EQ(::stat((zone.options.dataDir / zone::kOperatorSocketName).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to try another user";
  // Another user, even one who could reach the socket file, gets no answer.
  ::chmod((zone.options.dataDir / zone::kOperatorSocketName).c_str(), 0666);
  ::chmod(zone.options.dataDir.c_str(), 0755);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setuid(65534) != 0) ::_exit(3);
    auto answer = zone::askRunningZone(zone.options.dataDir, "ban account alice");
    ::_exit(answer && !answer->empty() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ask("bans"), "nothing is banned\n");
}

TEST_F(ZoneOperator, AResetCodeSignsInUntilItHasSetOneNewPasswordForFree) {
  zone.player("alice", "青云子", 1)->close();
  zone.clock.set(kSaturdayNight);
  EXPECT_EQ(ask("reset-password nobody"), "no account nobody\n");
  const std::string code = codeIn(ask("reset-password ALICE"));
  ASSERT_EQ(code.size(), 10u) << code;

  auto player = zone.connect();
  EXPECT_EQ(player->signIn("alice", "ABCDEFGHJK", testMachineCode(1)), kWrongPassword);
  EXPECT_EQ(player->signIn("alice", code, testMachineCode(1)), "登陆成功");
  // Told once the game screen is open: it asks for the header first.
  player->send("基础三属性");
  auto notice = player->waitFor(K::InfoNotice);
  ASSERT_TRUE(notice);
  EXPECT_NE(notice->data.find("一次性口令"), std::string::npos) << notice->data;
  // A dropped connection does not lose it: it holds until it has set a password.
  player = zone.connect();
  ASSERT_EQ(player->signIn("alice", code, testMachineCode(1)), "登陆成功");

  const long long stones = zone.zone().onlineCharacters().at(0).stones;
  player->send("户部_修改密码", {"new-secret", testMachineCode(1)});
  auto changed = player->waitFor(K::Misc);
  ASSERT_TRUE(changed);
  EXPECT_NE(changed->data.find("密码修改成功"), std::string::npos) << changed->data;
  EXPECT_EQ(zone.zone().onlineCharacters().at(0).stones, stones) << "no fee after a host's code";
  // The next change is the office's again: closed on a Saturday night.
  player->send("户部_修改密码", {"newer-secret", testMachineCode(1)});
  auto closed = player->waitFor(K::Misc);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->data.find("密码修改成功"), std::string::npos) << closed->data;

  EXPECT_EQ(zone.connect()->signIn("alice", "pw-alice", testMachineCode(1)), kWrongPassword);
  EXPECT_EQ(zone.connect()->signIn("alice", code, testMachineCode(1)), kWrongPassword) << "used up";
  EXPECT_EQ(zone.connect()->signIn("alice", "new-secret", testMachineCode(1)), "登陆成功");
  EXPECT_TRUE(ledgerBalances(zone.options.dataDir));

  // The code went to the host's terminal only: not into a log, not into the database.
  player.reset();
  zone.stop();
  for (const std::filesystem::path& file :
       {zone.options.dataDir / "operator.log", zone.options.dataDir / zone::ZoneStore::kFileName})
    EXPECT_EQ(fileText(file).find(code), std::string::npos) << file;
  EXPECT_EQ(zone.logText().find(code), std::string::npos);
  EXPECT_NE(fileText(zone.options.dataDir / "operator.log").find("reset-password ALICE"), std::string::npos);
}

TEST_F(ZoneOperator, AResetCodeFromAStoppedZoneLapsesAfterThreeDays) {
  zone.player("alice", "青云子", 1)->close();
  zone.stop();
  std::string code;
  {
    auto store = zone::ZoneStore::open(zone.options.dataDir);
    ASSERT_TRUE(store) << store.error();
    code = codeIn(zone::storeCommand(*store, {"reset-password", "alice"}, kTestDay).value_or(""));
  }
  ASSERT_EQ(code.size(), 10u);
  zone.clock.set(DateTime{2024, 3, 18, 10, 0, 0});  // three days later
  zone.start();
  EXPECT_EQ(zone.connect()->signIn("alice", code, testMachineCode(1)), kWrongPassword);
  EXPECT_EQ(zone.connect()->signIn("alice", "pw-alice", testMachineCode(1)), "登陆成功") << "the old password stays";
}

// The zone's content folder, a copy the test edits while the zone runs.
class ZoneReload : public ::testing::Test {
 protected:
  ZoneReload() : zone(false) {
    std::filesystem::copy(zoneContentDir(), content(), std::filesystem::copy_options::recursive);
    zone.options.contentDir = content();
    zone.start();
  }
  std::filesystem::path content() const { return dir.path() / "content"; }
  void replaceIn(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = fileText(content() / file);
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
    std::ofstream(content() / file, std::ios::binary | std::ios::trunc) << text;
  }
  std::string reload() { return zone::askRunningZone(zone.options.dataDir, "reload").value_or("(no answer)"); }
  // What one 止血草 (10001) costs alice now, in the game and on the web.
  long long pricePaid(ZoneClient& alice) {
    const long long before = zone.zone().onlineCharacters().at(0).stones;
    alice.send("物品_购买", {"10001", "1"});
    EXPECT_TRUE(alice.waitFor(K::Purchase));
    return before - zone.zone().onlineCharacters().at(0).stones;
  }
  std::string webShop() {
    httplib::Client http("127.0.0.1", zone.httpPort());
    auto res = http.Get("/yz.php?type=%E5%95%86%E5%BA%97%E6%95%B0%E6%8D%AE");
    return res ? res->body : std::string();
  }
  TempDir dir;
  ZoneHarness zone;
};

TEST_F(ZoneReload, TakesNewContentBetweenRoundsAndKeepsTheOldOnAnyFault) {
  auto alice = zone.starter("alice", "青云子", 1);
  EXPECT_EQ(pricePaid(*alice), 20);

  replaceIn("shop.json", R"("10001": 20)", R"("10001": 30)");
  EXPECT_EQ(reload().rfind("reloaded ", 0), 0u);
  EXPECT_EQ(pricePaid(*alice), 30);
  EXPECT_NE(webShop().find(R"("10001": 30)"), std::string::npos) << "the web side serves the new shop";

  // Content the zone would not start on is refused, and the zone keeps what it had.
  const struct {
    const char* file;
    const char* from;
    const char* to;
    const char* reason;
  } refused[] = {
      {"shop.json", R"("50002": 240)", R"("50002": 180)", "stones from nothing: 灵石袋 (50002)"},
      {"shop.json", R"("10001": 30)", R"("10001": "thirty")", "shop.json"},
  };
  for (const auto& c : refused) {
    std::filesystem::copy_file(content() / c.file, dir.path() / "kept",
                               std::filesystem::copy_options::overwrite_existing);
    replaceIn(c.file, c.from, c.to);
    const std::string answer = reload();
    EXPECT_EQ(answer.rfind("reload refused, the zone keeps its content: ", 0), 0u) << answer;
    EXPECT_NE(answer.find(c.reason), std::string::npos) << answer;
    EXPECT_EQ(pricePaid(*alice), 30) << c.to;
    EXPECT_NE(webShop().find(R"("10001": 30)"), std::string::npos) << c.to;
    std::filesystem::copy_file(dir.path() / "kept", content() / c.file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  zone.stop();
  EXPECT_NE(fileText(zone.options.dataDir / "operator.log").find(" reload\n"), std::string::npos);
  EXPECT_NE(zone.logText().find("content reload refused: "), std::string::npos);
}

TEST_F(ZoneOperator, AStoppedZonesDatabaseTakesTheSameBans) {
  zone.player("alice", "青云子", 1)->close();
  zone.stop();
  {
    auto store = zone::ZoneStore::open(zone.options.dataDir);
    ASSERT_TRUE(store) << store.error();
    EXPECT_EQ(zone::storeCommand(*store, {"ban", "account", "alice"}, kTestDay), "banned account alice\n");
    EXPECT_EQ(zone::storeCommand(*store, {"kick", "alice"}, kTestDay), std::nullopt);  // needs the running zone
  }
  zone.start();
  EXPECT_EQ(zone.connect()->signIn("alice", "pw-alice", testMachineCode(1)), kShutOut);
}

}  // namespace
}  // namespace qinglan::test
