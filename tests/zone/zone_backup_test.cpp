// Backups while players play, checked restores onto a stopped zone only,
// rotating daily copies, and the schema's version: a newer zone brings an
// older database forward, an older zone refuses a newer one.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>

#include "support/temp_dir.h"
#include "zone/storage/database_backup.h"
#include "zone/storage/sqlite_db.h"
#include "zone/storage/zone_store.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

namespace fs = std::filesystem;
using K = MessageKind;

bool hasAccount(const fs::path& dataDir, const std::string& account) {
  auto store = zone::ZoneStore::open(dataDir);
  return store && store->findAccount(account).has_value();
}

void setUserVersion(const fs::path& file, std::int64_t version) {
  auto db = zone::Database::open(file);
  ASSERT_TRUE(db) << db.error();
  ASSERT_TRUE(db->setUserVersion(version));
}

TEST(ZoneBackup, CopiesTakenWhilePlayersPlayRestoreOntoTheStoppedZone) {
  ZoneHarness zone;
  TempDir copies;
  auto alice = zone.starter("alice", "青云子", 1);
  // Alice trades with the shop without pause while the copies are taken.
  std::atomic<bool> playing{true};
  auto play = std::async(std::launch::async, [&] {
    int requests = 0;
    while (playing) {
      alice->send("物品_购买", {"10001", "1"});
      alice->send("灵石_背包");
      alice->waitFor(K::BagData);
      ++requests;
    }
    return requests;
  });
  std::vector<fs::path> made;
  for (int i = 0; i < 5; ++i) {
    auto copy = zone::backupDatabase(zone.options.dataDir, copies.path() / ("copy" + std::to_string(i) + ".sqlite3"));
    ASSERT_TRUE(copy) << copy.error();
    EXPECT_EQ(zone::checkBackup(*copy), std::nullopt);
    made.push_back(*copy);
  }
  playing = false;
  EXPECT_GT(play.get(), 0);

  // A restore needs the zone stopped.
  auto refused = zone::restoreDatabase(zone.options.dataDir, made.front(), kTestDay);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("a zone is running"), std::string::npos) << refused.error();

  zone.player("bob", "玄机子", 2)->close();  // after the copies
  alice->close();
  zone.stop();
  auto replaced = zone::restoreDatabase(zone.options.dataDir, made.back(), kTestDay);
  ASSERT_TRUE(replaced) << replaced.error();
  EXPECT_TRUE(hasAccount(zone.options.dataDir, "alice"));
  EXPECT_FALSE(hasAccount(zone.options.dataDir, "bob"));
  // What was replaced is kept, bob and all.
  ASSERT_TRUE(fs::exists(*replaced));
  TempDir aside;
  fs::copy_file(*replaced, aside.path() / zone::ZoneStore::kFileName);
  for (const char* part : {"-wal", "-shm"})
    if (fs::exists(replaced->string() + part))
      fs::copy_file(replaced->string() + part, aside.path() / (std::string(zone::ZoneStore::kFileName) + part));
  EXPECT_TRUE(hasAccount(aside.path(), "bob"));

  zone.start();  // the restored database serves
  auto again = zone.connect();
  EXPECT_EQ(again->signIn("alice", "pw-alice", testMachineCode(1)), "登陆成功");
}

TEST(ZoneBackup, ARestoreChecksTheCopyFirst) {
  ZoneHarness zone;
  zone.player("alice", "青云子", 1)->close();
  TempDir copies;
  auto good = zone::backupDatabase(zone.options.dataDir, copies.path() / "good.sqlite3");
  ASSERT_TRUE(good) << good.error();
  zone.stop();

  const fs::path newer = copies.path() / "newer.sqlite3";
  fs::copy_file(*good, newer);
  setUserVersion(newer, zone::ZoneStore::kSchemaVersion + 1);
  const fs::path damaged = copies.path() / "damaged.sqlite3";
  {
    std::ifstream in(*good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = 4096; at < bytes.size(); at += 97) bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    std::ofstream(damaged, std::ios::binary) << bytes;
  }
  const fs::path foreign = copies.path() / "foreign.sqlite3";
  ASSERT_TRUE(zone::Database::open(foreign)->exec("CREATE TABLE notes(text TEXT)"));
  const fs::path text = copies.path() / "text.sqlite3";
  std::ofstream(text) << "not a database at all";

  struct Case {
    fs::path file;
    const char* says;
  };
  const Case cases[] = {
      {newer, "newer qinglan-zone"},
      {damaged, ""},
      {foreign, "not a zone's database"},
      {text, ""},
      {copies.path() / "missing.sqlite3", "no such file"},
  };
  for (const Case& c : cases) {
    auto refused = zone::restoreDatabase(zone.options.dataDir, c.file, kTestDay);
    ASSERT_FALSE(refused) << c.file;
    EXPECT_NE(refused.error().find(c.says), std::string::npos) << refused.error();
    EXPECT_TRUE(hasAccount(zone.options.dataDir, "alice")) << c.file << ": the database was touched";
  }
}

TEST(ZoneBackup, RotatingCopiesKeepTheNewest) {
  ZoneHarness zone;
  TempDir dir;
  std::ofstream(dir.path() / "notes.txt") << "the host's own file";
  for (int day = 1; day <= 5; ++day) {
    auto made = zone::rotatingBackup(zone.options.dataDir, dir.path(), 3, {2024, 3, day, 4, 0, 0});
    ASSERT_TRUE(made) << made.error();
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = {"notes.txt", "zone-20240303-040000.sqlite3",
                                             "zone-20240304-040000.sqlite3", "zone-20240305-040000.sqlite3"};
  EXPECT_EQ(names, expected);
}

TEST(ZoneSchema, AnOlderDatabaseIsBroughtForwardAndANewerOneRefused) {
  TempDir data;
  ASSERT_TRUE(zone::ZoneStore::open(data.path()));
  const fs::path file = data.path() / zone::ZoneStore::kFileName;
  setUserVersion(file, 1);  // as every zone before the numbered steps wrote it
  {
    auto reopened = zone::ZoneStore::open(data.path());
    ASSERT_TRUE(reopened) << reopened.error();
  }
  EXPECT_EQ(zone::Database::open(file)->userVersion(), zone::ZoneStore::kSchemaVersion);

  setUserVersion(file, zone::ZoneStore::kSchemaVersion + 1);
  auto refused = zone::ZoneStore::open(data.path());
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("newer qinglan-zone"), std::string::npos) << refused.error();
}

TEST(ZoneSchema, TwoZonesNeverShareADataFolder) {
  ZoneHarness first;
  zone::ZoneSetup setup;
  setup.options = first.options;
  setup.clock = &first.clock;
  setup.random = &first.random;
  std::ostringstream log;
  setup.log = &log;
  setup.autoTick = false;
  auto second = zone::Zone::start(std::move(setup));
  ASSERT_FALSE(second);
  EXPECT_NE(second.error().find("a zone is running"), std::string::npos) << second.error();
}

}  // namespace
}  // namespace qinglan::test
