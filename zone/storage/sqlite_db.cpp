#include "zone/storage/sqlite_db.h"

namespace qinglan::zone {

Statement& Statement::bind(int index, std::int64_t value) {
  if (started_) reset();
  if (stmt_ && sqlite3_bind_int64(stmt_.get(), index, value) != SQLITE_OK) failed_ = true;
  return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
  if (started_) reset();
  if (stmt_ && sqlite3_bind_text(stmt_.get(), index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
                   SQLITE_OK)
    failed_ = true;
  return *this;
}

bool Statement::step() {
  if (!stmt_ || failed_) {
    failed_ = true;
    return false;
  }
  started_ = true;
  int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    failed_ = true;
    constraint_ = (rc & 0xFF) == SQLITE_CONSTRAINT;
  }
  return false;
}

bool Statement::run() {
  while (step()) {
  }
  return !failed_;
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_.get(), column); }

std::string Statement::text(int column) const {
  const auto* p = sqlite3_column_text(stmt_.get(), column);
  int n = sqlite3_column_bytes(stmt_.get(), column);
  return p == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
}

void Statement::reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_.get());
  sqlite3_clear_bindings(stmt_.get());
  started_ = false;
  failed_ = false;
  constraint_ = false;
}

Result<Database> Database::open(const std::filesystem::path& file, bool readOnly) {
  using R = Result<Database>;
  sqlite3* raw = nullptr;
  int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Database db;
  db.db_.reset(raw);
  if (rc != SQLITE_OK) return R::failure(file.string() + ": " + (raw ? sqlite3_errmsg(raw) : "cannot open"));
  sqlite3_busy_timeout(raw, 2000);
  sqlite3_extended_result_codes(raw, 1);
  if (!readOnly && !db.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"))
    return R::failure(file.string() + ": " + db.lastError());
  return db;
}

bool Database::exec(const char* sql) { return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

Statement Database::prepare(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                         nullptr) != SQLITE_OK)
    return Statement();
  return Statement(stmt);
}

std::string Database::lastError() const { return sqlite3_errmsg(db_.get()); }

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_.get()); }

std::int64_t Database::userVersion() {
  Statement s = prepare("PRAGMA user_version");
  return s.step() ? s.integer(0) : -1;
}

bool Database::setUserVersion(std::int64_t version) {
  // A pragma takes no bound value; the number is ours, never outside text.
  const std::string sql = "PRAGMA user_version = " + std::to_string(version);
  return exec(sql.c_str());
}

std::optional<std::string> Database::copyInto(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<sqlite3, Close> into(raw);
  if (opened != SQLITE_OK) return file.string() + ": " + (raw ? sqlite3_errmsg(raw) : "cannot open");
  sqlite3_busy_timeout(raw, 2000);
  sqlite3_backup* backup = sqlite3_backup_init(raw, "main", db_.get(), "main");
  if (backup == nullptr) return file.string() + ": " + sqlite3_errmsg(raw);
  int stepped = SQLITE_OK;
  // Busy or locked: the writer holds the file a moment; the whole copy
  // starts again from its first page.
  for (int tries = 0; tries < 50; ++tries) {
    stepped = sqlite3_backup_step(backup, -1);
    if (stepped != SQLITE_BUSY && stepped != SQLITE_LOCKED) break;
    sqlite3_sleep(100);
  }
  sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) return file.string() + ": " + sqlite3_errstr(stepped);
  return std::nullopt;
}

Database::Transaction::Transaction(Database& db)
    : db_(db), open_(!db.faultAt(WriteFault::Begin) && db.exec("BEGIN IMMEDIATE")) {}

Database::Transaction::~Transaction() {
  if (open_) db_.exec("ROLLBACK");
}

bool Database::Transaction::commit() {
  if (!open_) return false;
  open_ = false;
  if (!db_.faultAt(WriteFault::Commit) && db_.exec("COMMIT")) return true;
  db_.exec("ROLLBACK");
  return false;
}

}  // namespace qinglan::zone
