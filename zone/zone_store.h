#pragma once
// Accounts and characters in SQLite. Used from one thread (the game's io
// thread); statements are short, and every value is a bound parameter.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zone/character.h"
#include "zone/result.h"
#include "zone/sqlite_db.h"

namespace qinglan::zone {

struct AccountRow {
  std::int64_t id = 0;
  std::string account;
  std::string passwordHash;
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
  static inline const char* kFileName = "zone.sqlite3";

  // Opens or creates zone.sqlite3 in the folder (created when missing).
  static Result<ZoneStore> open(const std::filesystem::path& dataDir);

  std::optional<AccountRow> findAccount(std::string_view accountKey);
  // The machine has as many accounts as it may register.
  bool machineCodeRegistered(std::string_view machineCode);
  // How many accounts one machine code may register (one unless the zone's
  // owner allows more, to try several players on one computer).
  void setAccountsPerMachine(std::size_t accounts) { accountsPerMachine_ = accounts; }

  enum class Created { Yes, AccountTaken, MachineTaken, Failed };
  Created createAccount(const NewAccount& account);

  std::optional<Character> loadCharacter(std::int64_t accountId);
  bool nameTaken(std::string_view nameKey);
  // Inserts the character with its items and sets its id.
  enum class Inserted { Yes, NameTaken, Failed };
  Inserted insertCharacter(Character& c, std::string_view nameKey);

  // The row and every item; one transaction.
  bool saveCharacter(const Character& c);
  // The registry office's changes, each with the character's row and items
  // (the card and the fee taken) in one transaction. A rename is refused
  // when another character holds the name.
  enum class Renamed { Yes, NameTaken, Failed };
  Renamed renameCharacter(const Character& c, std::string_view nameKey);
  bool changePassword(const Character& c, std::string_view passwordHash);
  // The machine code the account registered with, as stored (lower case).
  std::optional<std::string> machineCodeOf(std::int64_t accountId);

  // Both sides of a trade, rows and items, in one transaction.
  bool saveCharacters(const Character& a, const Character& b);
  // The mine's claim for the day with the character's row (the stones
  // given); AlreadyClaimed when the day's claim is in.
  enum class Claimed { Yes, AlreadyClaimed, Failed };
  Claimed claimMine(const Character& c, std::string_view day);

  // Only the rows (stones, cultivation, health, online time...) of many
  // characters in one transaction: what a cultivation tick changes.
  bool saveProgress(const std::vector<const Character*>& characters);
  // The row and every item inside a transaction the caller holds, so the
  // characters and the zone's other tables (the world's) change together.
  bool writeCharacter(const Character& c) { return writeRow(c) && writeItems(c); }
  // The same connection, for those other tables.
  Database& database() { return db_; }

 private:
  ZoneStore() = default;
  bool writeRow(const Character& c);
  bool writeItems(const Character& c);

  std::size_t accountsPerMachine_ = 1;
  Database db_;
  Statement findAccount_, machineUsed_, insertAccount_, loadCharacter_, loadItems_, nameTaken_,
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

 private:
  RankingReader() = default;
  Database db_;
};

}  // namespace qinglan::zone
