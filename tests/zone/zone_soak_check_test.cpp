// The soak's checks must see what they are there to see: a change of
// holdings without its ledger row in a database, and a backup that does not
// restore.

#include <gtest/gtest.h>

#include <fstream>

#include "soak/soak_checks.h"
#include "zone/storage/sqlite_db.h"
#include "zone/storage/zone_store.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(SoakChecks, SeeAStoneWithoutItsLedgerRowAndABackupThatDoesNotRestore) {
  ZoneHarness zone;
  zone.player("alice", "青云子", 1)->close();
  zone.stop();
  const auto data = zone.options.dataDir;
  EXPECT_EQ(joined(soak::checkDataFolder(data)), "");

  const auto scratch = data.parent_path() / "scratch";
  const auto log = data.parent_path() / "commands.log";
  const auto copy = data.parent_path() / "copy.sqlite3";
  {
    auto db = zone::Database::open(data / zone::ZoneStore::kFileName);
    ASSERT_TRUE(db) << db.error();
    ASSERT_TRUE(db->copyInto(copy) == std::nullopt);
    ASSERT_TRUE(db->exec("UPDATE characters SET stones = stones + 1"));
  }
  EXPECT_EQ(joined(soak::checkBackupRestores(QINGLAN_ZONE_PROGRAM, copy, scratch, log)), "");

  const std::string faults = joined(soak::checkDataFolder(data));
  EXPECT_NE(faults.find("ledger: "), std::string::npos) << faults;
  EXPECT_NE(faults.find("青云子"), std::string::npos) << faults;

  const auto broken = data.parent_path() / "broken.sqlite3";
  std::ofstream(broken) << "SQLite format 3 and then nothing a database holds";
  const std::string refused = joined(soak::checkBackupRestores(QINGLAN_ZONE_PROGRAM, broken, scratch, log));
  EXPECT_NE(refused.find("broken.sqlite3 did not restore"), std::string::npos) << refused;
}

}  // namespace
}  // namespace qinglan::test
