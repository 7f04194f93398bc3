#pragma once
// A thin RAII layer over SQLite: one connection, prepared statements with
// bound parameters (the only way values reach SQL), transactions.

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/result.h"

namespace qinglan::zone {

// The zone's database in its data folder.
inline constexpr const char* kDatabaseFileName = "zone.sqlite3";

class Statement {
 public:
  Statement() = default;
  explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}

  explicit operator bool() const { return stmt_ != nullptr; }

  // Parameters count from 1; binding restarts the statement first.
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view value);

  // True while there is a row; false at the end or on an error (see failed()).
  bool step();
  // Runs to the end; true when nothing failed.
  bool run();
  bool failed() const { return failed_; }
  // A constraint (UNIQUE, say) refused the last step.
  bool refusedByConstraint() const { return constraint_; }

  std::int64_t integer(int column) const;
  std::string text(int column) const;

  void reset();

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
  };
  std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
  bool started_ = false;
  bool failed_ = false;
  bool constraint_ = false;
};

// Test seam: where the zone's writes fail, as a full disk or another
// writer's lock would make them fail. Owned by the test, read by the zone's
// thread.
enum class WriteFault { None, Begin, Write, Commit };
using WriteFaults = std::atomic<WriteFault>;

class Database {
 public:
  // Opens (and creates, unless read-only) the file, in WAL mode.
  static Result<Database> open(const std::filesystem::path& file, bool readOnly = false);

  // For fixed schema text only: nothing from outside ever goes through here.
  bool exec(const char* sql);
  // Prepared each call; callers keep statements they reuse.
  Statement prepare(std::string_view sql);
  std::string lastError() const;
  std::int64_t lastInsertId() const;

  // PRAGMA user_version: the schema's version this file was last written with.
  std::int64_t userVersion();
  bool setUserVersion(std::int64_t version);
  // A whole copy into a new file in one step of SQLite's online backup: a
  // consistent picture even while another connection writes. The error
  // text, or nothing.
  std::optional<std::string> copyInto(const std::filesystem::path& file);

  void setFaults(const WriteFaults* faults) { faults_ = faults; }
  // The seam's fault at this step.
  bool faultAt(WriteFault step) const { return faults_ != nullptr && faults_->load() == step; }

  // BEGIN IMMEDIATE on construction, ROLLBACK unless committed. When BEGIN
  // fails the transaction is not active: the caller writes nothing.
  class Transaction {
   public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool active() const { return open_; }
    bool commit();

   private:
    Database& db_;
    bool open_ = false;
  };

 private:
  struct Close {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  std::unique_ptr<sqlite3, Close> db_;
  const WriteFaults* faults_ = nullptr;
};

}  // namespace qinglan::zone
