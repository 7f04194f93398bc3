#pragma once
// Accounts and characters in SQLite. Used from one thread (the game's io
// thread); statements are short, and every value is a bound parameter.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/result.h"
#include "zone/rules/character.h"
#include "zone/storage/ledger.h"
#include "zone/storage/sqlite_db.h"

namespace qinglan::zone {

// An account as the operator lists it.
struct AccountListing {
  std::string account;
  std::string createdAt;
  std::string registerIp;
  std::string character;  // empty: none yet
};

// What an operator has shut out: an account (its key) or an address group.
enum class BanKind { Account, Address };

struct AccountRow {
  std::int64_t id = 0;
  std::string account;
  std::string passwordHash;
};

// A character's change: `after` is what to write; `before` the character
// as memory held it before the change (nullptr when only the database held
// it). Holdings that differ between the database and `before` came from
// cultivation rounds not yet written.
struct CharacterChange {
  const Character* after = nullptr;
  const Character* before = nullptr;
};

struct NewAccount {
  std::string account;
  std::string accountKey;  // what makes two accounts the same one
  std::string passwordHash;
  std::string machineCode;
  std::string ip;
  std::string createdAt;
};

class ZoneStore {
 public:
  static inline const char* kFileName = kDatabaseFileName;
  // The schema this zone writes (PRAGMA user_version). An older file is
  // brought forward on opening; a newer one is refused.
  static constexpr std::int64_t kSchemaVersion = 4;

  // Opens or creates zone.sqlite3 in the folder (created when missing).
  static Result<ZoneStore> open(const std::filesystem::path& dataDir);

  std::optional<AccountRow> findAccount(std::string_view accountKey);
  // The machine has as many accounts as it may register.
  bool machineCodeRegistered(std::string_view machineCode);
  // How many accounts one machine code may register (one unless the zone's
  // owner allows more, to try several players on one computer).
  void setAccountsPerMachine(std::size_t accounts) { accountsPerMachine_ = accounts; }
  // The machine code is the client's own word, so registrations are also
  // bounded per address group (an IPv6 /64) and day (created_at from `dayStart`).
  bool addressRegisteredEnough(std::string_view addressGroupKey, std::string_view dayStart);
  void setRegistrationsPerAddressPerDay(std::size_t accounts) { registrationsPerAddressPerDay_ = accounts; }

  std::vector<AccountListing> accounts();
  // Banned or let in again; false when the database refused.
  bool setBanned(BanKind kind, std::string_view key, bool banned, std::string_view at);
  bool banned(BanKind kind, std::string_view key);
  // "account KEY" and "address GROUP" lines, in the order they were set.
  std::vector<std::string> bans();

  // A host's one-time code for the account (its hash; a new one replaces
  // the last), valid until `expires` (seconds since the epoch).
  bool setResetCode(std::int64_t accountId, std::string_view codeHash, std::int64_t expires);
  // The hash of the account's code while it is valid at `now`.
  std::optional<std::string> resetCodeHash(std::int64_t accountId, std::int64_t now);
  // No code for the account any more (a new password was set).
  bool dropResetCode(std::int64_t accountId);

  enum class Created { Yes, AccountTaken, MachineTaken, Failed };
  Created createAccount(const NewAccount& account);

  std::optional<Character> loadCharacter(std::int64_t accountId);
  bool nameTaken(std::string_view nameKey);
  // Inserts the character with its items and sets its id.
  enum class Inserted { Yes, NameTaken, Failed };
  Inserted insertCharacter(Character& c, std::string_view nameKey);

  // One change of characters, kept whole or not at all: each character's
  // row and items, the ledger rows of its change, and whatever `alsoInside`
  // writes to the zone's other tables, in one transaction. False when any
  // of it failed; then nothing was written.
  bool commitChanges(const std::vector<CharacterChange>& changes, std::string_view why,
                     const std::function<bool()>& alsoInside = {});
  // A character as memory holds it, e.g. at sign-out: what changed since
  // it was last written came from cultivation rounds.
  bool saveCharacter(const Character& c);
  // Only the rows (stones, cultivation, health, online time...) of many
  // characters in one transaction: what a cultivation tick changes.
  bool saveProgress(const std::vector<const Character*>& characters);

  // Inside a transaction the caller holds (through commitChanges).
  // Refused (taken) when another character holds the name.
  enum class Renamed { Yes, NameTaken, Failed };
  Renamed setNameKey(std::int64_t characterId, std::string_view nameKey);
  bool setPasswordHash(std::int64_t accountId, std::string_view passwordHash);
  // The mine's claim for the day; AlreadyClaimed when the day's claim is in.
  enum class Claimed { Yes, AlreadyClaimed, Failed };
  Claimed recordMineClaim(std::int64_t characterId, std::string_view day);
  // The machine code the account registered with, as stored (lower case).
  std::optional<std::string> machineCodeOf(std::int64_t accountId);

  // Test seam: makes the writes fail where the test says.
  void setFaults(const WriteFaults* faults) { db_.setFaults(faults); }
  // The same connection, for those other tables.
  Database& database() { return db_; }

 private:
  ZoneStore() = default;
  bool writeRow(const Character& c);
  bool writeItems(const Character& c);
  bool writeChange(const CharacterChange& change, std::string_view why);

  std::size_t accountsPerMachine_ = 1;
  std::size_t registrationsPerAddressPerDay_ = 10;
  Database db_;
  Ledger ledger_;
  Statement findAccount_, machineUsed_, registeredSince_, insertAccount_, loadCharacter_, loadItems_, nameTaken_,
      insertCharacter_, updateCharacter_, deleteItems_, insertItem_;
};

// A second, read-only connection for the web pages (ranking, sect members),
// which run on the web server's threads.
struct RankingRow {
  std::string name;
  int race = 0;
  int level = 0;
  long long cultivation = 0;
  std::string sect;
};

class RankingReader {
 public:
  static Result<RankingReader> open(const std::filesystem::path& dataDir);
  std::vector<RankingRow> top(int limit);
  // The player's sect and its members; sect "空" and no members without one.
  std::pair<std::string, std::vector<RankingRow>> sectOf(std::string_view accountKey, int limit);
  // Race and gender of the character holding this 道号, if any (its avatar's dress).
  std::optional<std::pair<int, std::string>> figureOf(std::string_view name);

 private:
  RankingReader() = default;
  Database db_;
};

}  // namespace qinglan::zone
