// Accounts as the store keeps them: the time of registration reads as a
// date and a time.

#include <gtest/gtest.h>

#include "zone/storage/sqlite_db.h"
#include "zone/storage/zone_store.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

std::string createdAt(const std::filesystem::path& dataDir, const std::string& account) {
  auto db = zone::Database::open(dataDir / zone::ZoneStore::kFileName, true);
  EXPECT_TRUE(db) << db.error();
  if (!db) return {};
  auto s = db->prepare("SELECT created_at FROM accounts WHERE account = ?1");
  s.bind(1, account);
  return s.step() ? s.text(0) : std::string();
}

TEST(ZoneAccounts, RegistrationTimeHasABlankBetweenDateAndTime) {
  ZoneHarness zone;
  auto client = zone.connect();
  EXPECT_EQ(client->registerAccount("alice", "pw", testMachineCode(1)), "注册成功，请牢记您的账号和密码。");
  zone.stop();
  EXPECT_EQ(createdAt(zone.options.dataDir, "alice"), "2024-03-15 10:00:00");
}

TEST(ZoneAccounts, OlderTimesWithoutTheBlankAreMendedOnOpening) {
  ZoneHarness zone;
  zone.stop();
  std::filesystem::path dir = zone.options.dataDir;
  {
    auto db = zone::Database::open(dir / zone::ZoneStore::kFileName);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec(
        "INSERT INTO accounts(account, account_key, password_hash, machine_code, register_ip, created_at) VALUES"
        "('old', 'old', 'x', 'm1', '127.0.0.1', '2023-01-0208:09:10'),"
        "('new', 'new', 'x', 'm2', '127.0.0.1', '2023-01-02 08:09:10')"));
    ASSERT_TRUE(db->setUserVersion(1));  // such rows come from zones older than the numbered steps
  }
  ASSERT_TRUE(zone::ZoneStore::open(dir));
  EXPECT_EQ(createdAt(dir, "old"), "2023-01-02 08:09:10");
  EXPECT_EQ(createdAt(dir, "new"), "2023-01-02 08:09:10");
}

}  // namespace
}  // namespace qinglan::test
