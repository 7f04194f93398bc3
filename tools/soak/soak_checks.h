#pragma once
// What the soak holds the zone's files to after every kill and at the end:
// the database opens and passes SQLite's integrity check at the schema
// version this zone writes, and the economy ledger balances; every backup
// restores (through the zone's own restore) into a scratch folder that
// passes the same checks.

#include <filesystem>
#include <string>
#include <vector>

namespace qinglan::soak {

// Faults of the stopped zone's data folder; empty when it is sound.
std::vector<std::string> checkDataFolder(const std::filesystem::path& dataDir);

// Restores `backup` with `zoneProgram restore` into an empty `scratch`
// folder and checks it; faults, or empty. The restore's output goes to `log`.
std::vector<std::string> checkBackupRestores(const std::filesystem::path& zoneProgram,
                                             const std::filesystem::path& backup, const std::filesystem::path& scratch,
                                             const std::filesystem::path& log);

}  // namespace qinglan::soak
