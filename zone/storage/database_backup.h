#pragma once
// Copies of the zone's database a host can trust: taken while the zone runs
// (SQLite's online backup, never a copy of a live file), rotated daily by
// the zone itself, and restored only onto a stopped zone after the copy has
// been checked. A running zone holds its data folder's lock, which is how
// a restore knows to refuse.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "protocol/clock.h"
#include "protocol/result.h"

namespace qinglan::zone {

// An exclusive lock on DATA/zone.lock for as long as the value lives.
class DataFolderLock {
 public:
  // Fails, saying why, while another process holds it.
  static Result<DataFolderLock> take(const std::filesystem::path& dataDir);
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// A consistent copy of DATA's database into `file` (written beside it and
// renamed, so a half-written copy never carries the name).
Result<std::filesystem::path> backupDatabase(const std::filesystem::path& dataDir, const std::filesystem::path& file);

// Why `file` is no copy to restore (unreadable, damaged, not a zone's,
// written by a newer zone), or nothing when it is one.
std::optional<std::string> checkBackup(const std::filesystem::path& file);

// Replaces DATA's database with the checked copy while no zone runs there.
// The database it replaces is kept beside it; its new name comes back.
Result<std::filesystem::path> restoreDatabase(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                                              const DateTime& now);

// zone-YYYYMMDD-HHMMSS.sqlite3 in `dir`, then only the newest `keep` of
// those are kept.
Result<std::filesystem::path> rotatingBackup(const std::filesystem::path& dataDir, const std::filesystem::path& dir,
                                             std::size_t keep, const DateTime& now);

}  // namespace qinglan::zone
