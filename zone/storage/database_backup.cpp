#include "zone/storage/database_backup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "zone/storage/sqlite_db.h"
#include "zone/storage/zone_store.h"

namespace qinglan::zone {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockName = "zone.lock";
constexpr const char* kRotatedPrefix = "zone-";
constexpr const char* kRotatedSuffix = ".sqlite3";

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// 20241231-235959
std::string stamp(const DateTime& at) {
  return std::to_string(at.year) + twoDigits(at.month) + twoDigits(at.day) + "-" + twoDigits(at.hour) +
         twoDigits(at.minute) + twoDigits(at.second);
}

bool isRotatedName(const std::string& name) {
  const std::string prefix = kRotatedPrefix;
  const std::string suffix = kRotatedSuffix;
  if (name.size() != prefix.size() + 15 + suffix.size()) return false;
  if (name.rfind(prefix, 0) != 0 || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  const std::string middle = name.substr(prefix.size(), 15);
  for (std::size_t i = 0; i < middle.size(); ++i) {
    const bool digit = middle[i] >= '0' && middle[i] <= '9';
    if (i == 8 ? middle[i] != '-' : !digit) return false;
  }
  return true;
}

// Renames `from` (and its -wal and -shm, when there) to `to`.
std::optional<std::string> moveDatabase(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  for (const char* part : {"", "-wal", "-shm"}) {
    const fs::path source = from.string() + part;
    if (!fs::exists(source, ec)) continue;
    fs::rename(source, to.string() + part, ec);
    if (ec) return source.string() + ": " + ec.message();
  }
  return std::nullopt;
}

}  // namespace

Result<DataFolderLock> DataFolderLock::take(const fs::path& dataDir) {
  using R = Result<DataFolderLock>;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  const fs::path file = dataDir / kLockName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return R::failure(file.string() + ": cannot be opened");
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return R::failure("a zone is running on " + dataDir.string() + " (" + file.string() + " is held)");
  }
  return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

Result<fs::path> backupDatabase(const fs::path& dataDir, const fs::path& file) {
  using R = Result<fs::path>;
  const fs::path live = dataDir / ZoneStore::kFileName;
  std::error_code ec;
  if (!fs::exists(live, ec)) return R::failure(live.string() + ": no database there");
  auto db = Database::open(live, true);
  if (!db) return R::failure(db.error());
  const fs::path part = file.string() + ".part";
  fs::remove(part, ec);
  if (auto failed = db->copyInto(part)) {
    fs::remove(part, ec);
    return R::failure(*failed);
  }
  fs::rename(part, file, ec);
  if (ec) return R::failure(file.string() + ": " + ec.message());
  return file;
}

std::optional<std::string> checkBackup(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return file.string() + ": no such file";
  auto db = Database::open(file, true);
  if (!db) return db.error();
  Statement integrity = db->prepare("PRAGMA integrity_check");
  const std::string verdict = integrity.step() ? integrity.text(0) : db->lastError();
  if (verdict != "ok") return file.string() + ": damaged (" + verdict + ")";
  Statement tables = db->prepare(
      "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('accounts', 'characters', 'items')");
  if (!tables.step() || tables.integer(0) != 3) return file.string() + ": not a zone's database";
  const std::int64_t version = db->userVersion();
  if (version > ZoneStore::kSchemaVersion)
    return file.string() + ": written by a newer qinglan-zone (schema " + std::to_string(version) +
           ", this one knows up to " + std::to_string(ZoneStore::kSchemaVersion) + ")";
  return std::nullopt;
}

Result<fs::path> restoreDatabase(const fs::path& dataDir, const fs::path& file, const DateTime& now) {
  using R = Result<fs::path>;
  auto lock = DataFolderLock::take(dataDir);
  if (!lock) return R::failure(lock.error() + ": stop it before restoring");
  if (auto refused = checkBackup(file)) return R::failure(*refused);
  // Copied through SQLite too: the copy lands whole beside the database
  // before anything is replaced.
  const fs::path live = dataDir / ZoneStore::kFileName;
  const fs::path incoming = live.string() + ".restoring";
  std::error_code ec;
  fs::remove(incoming, ec);
  {
    auto source = Database::open(file, true);
    if (!source) return R::failure(source.error());
    if (auto failed = source->copyInto(incoming)) {
      fs::remove(incoming, ec);
      return R::failure(*failed);
    }
  }
  const fs::path replaced = live.string() + ".before-restore-" + stamp(now);
  if (fs::exists(live, ec)) {
    if (auto failed = moveDatabase(live, replaced)) return R::failure(*failed);
  }
  if (auto failed = moveDatabase(incoming, live)) return R::failure(*failed);
  return replaced;
}

Result<fs::path> rotatingBackup(const fs::path& dataDir, const fs::path& dir, std::size_t keep, const DateTime& now) {
  using R = Result<fs::path>;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return R::failure(dir.string() + ": " + ec.message());
  auto made = backupDatabase(dataDir, dir / (kRotatedPrefix + stamp(now) + kRotatedSuffix));
  if (!made) return made;
  std::vector<std::string> rotated;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && isRotatedName(name)) rotated.push_back(name);
  }
  // The stamp sorts by time; only the newest `keep` stay.
  std::sort(rotated.begin(), rotated.end());
  const std::size_t stay = std::max<std::size_t>(keep, 1);
  for (std::size_t i = 0; i + stay < rotated.size(); ++i) fs::remove(dir / rotated[i], ec);
  return made;
}

}  // namespace qinglan::zone
