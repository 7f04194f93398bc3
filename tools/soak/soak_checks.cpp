#include "soak/soak_checks.h"

#include "soak/zone_process.h"
#include "zone/storage/database_backup.h"
#include "zone/storage/ledger.h"
#include "zone/storage/sqlite_db.h"
#include "zone/storage/zone_store.h"

namespace qinglan::soak {

std::vector<std::string> checkDataFolder(const std::filesystem::path& dataDir) {
  std::vector<std::string> faults;
  auto lock = zone::DataFolderLock::take(dataDir);
  if (!lock) return {"the data folder is still held: " + lock.error()};
  const std::filesystem::path file = dataDir / zone::ZoneStore::kFileName;
  {
    // A writable connection first, as the next zone would open it: it
    // brings the write-ahead log of a killed zone into the database.
    auto db = zone::Database::open(file);
    if (!db) return {"the database does not open: " + db.error()};
    if (db->userVersion() != zone::ZoneStore::kSchemaVersion)
      faults.push_back("the database's schema is " + std::to_string(db->userVersion()) + ", not " +
                       std::to_string(zone::ZoneStore::kSchemaVersion));
  }
  if (auto refused = zone::checkBackup(file)) faults.push_back(*refused);
  auto differences = zone::ledgerDifferences(dataDir);
  if (!differences) {
    faults.push_back("the ledger cannot be read: " + differences.error());
  } else {
    for (const zone::LedgerDifference& d : *differences) faults.push_back("ledger: " + zone::describe(d));
  }
  return faults;
}

std::vector<std::string> checkBackupRestores(const std::filesystem::path& zoneProgram,
                                             const std::filesystem::path& backup, const std::filesystem::path& scratch,
                                             const std::filesystem::path& log) {
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  std::filesystem::create_directories(scratch, ec);
  if (ec) return {scratch.string() + ": " + ec.message()};
  const int status = runToEnd(zoneProgram, {"restore", backup.string(), "--data", scratch.string()}, log);
  if (status != 0)
    return {"the backup " + backup.filename().string() + " did not restore (exit " + std::to_string(status) + ", see " +
            log.string() + ")"};
  std::vector<std::string> faults = checkDataFolder(scratch);
  for (std::string& f : faults) f = "restored " + backup.filename().string() + ": " + f;
  std::filesystem::remove_all(scratch, ec);
  return faults;
}

}  // namespace qinglan::soak
