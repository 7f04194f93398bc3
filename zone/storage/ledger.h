#pragma once
// The economy ledger: every change of a character's spirit stones and items
// is a row with its cause, written in the transaction that changes the
// holdings. Summed, the rows give every character's holdings; a difference
// means something changed them without saying why.

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/result.h"
#include "zone/rules/character.h"
#include "zone/storage/sqlite_db.h"

namespace qinglan::zone {

// Why holdings changed. Rows keep these words.
namespace cause {
inline constexpr std::string_view kCarried = "carried";  // held before the ledger began
inline constexpr std::string_view kCreation = "creation";
inline constexpr std::string_view kRound = "round";  // cultivation rounds and their battles
inline constexpr std::string_view kPurchase = "purchase";
inline constexpr std::string_view kSale = "sale";
inline constexpr std::string_view kUse = "use";
inline constexpr std::string_view kOpening = "opening";
inline constexpr std::string_view kComprehension = "comprehension";
inline constexpr std::string_view kEquipment = "equipment";
inline constexpr std::string_view kTrade = "trade";
inline constexpr std::string_view kTradeVoucher = "trade-voucher";
inline constexpr std::string_view kRefinement = "refinement";
inline constexpr std::string_view kRepair = "repair";
inline constexpr std::string_view kAlchemy = "alchemy";
inline constexpr std::string_view kMine = "mine";
inline constexpr std::string_view kTomb = "tomb";
inline constexpr std::string_view kRename = "rename";
inline constexpr std::string_view kPassword = "password";
inline constexpr std::string_view kSkills = "skills";
inline constexpr std::string_view kSect = "sect";
inline constexpr std::string_view kReward = "reward";  // runs, the tribulation, bosses
inline constexpr std::string_view kArena = "arena";    // the challenge fee
inline constexpr std::string_view kDuel = "duel";
inline constexpr std::string_view kMarriage = "marriage";
}  // namespace cause

// Item id 0 stands for the spirit stones.
inline constexpr int kStonesEntry = 0;

// What a character holds: stones and the count of each item in the bag and
// worn. Learned skills are not holdings (their count is proficiency).
using Holdings = std::map<int, long long>;
Holdings holdingsOf(const Character& c);

class Ledger {
 public:
  // Creates the table; characters that were there before it get their
  // holdings as "carried" rows, so an old database starts balanced.
  static bool prepare(Database& db);
  Ledger() = default;
  explicit Ledger(Database& db);
  explicit operator bool() const { return insert_ && stored_ && storedStones_; }

  // What the database holds for the character now.
  Holdings stored(std::int64_t characterId);
  long long storedStones(std::int64_t characterId);
  // One row per entry that differs between the two, inside the caller's
  // transaction.
  bool record(std::int64_t characterId, const Holdings& from, const Holdings& to, std::string_view why);

 private:
  Statement insert_, stored_, storedStones_;
};

struct LedgerDifference {
  std::int64_t characterId = 0;
  std::string name;
  int itemId = kStonesEntry;
  long long ledger = 0;  // the rows' sum
  long long held = 0;    // what the character holds
};

// Every entry where the ledger's sum and the holdings differ; empty when
// the ledger balances.
std::vector<LedgerDifference> ledgerDifferences(Database& db);
// The same for the zone's database in the data folder, opened read-only.
Result<std::vector<LedgerDifference>> ledgerDifferences(const std::filesystem::path& dataDir);
std::string describe(const LedgerDifference& d);
// Where the economy stands, for the host: every character's stones
// together, and the ledger's stones by cause (what made them and what took
// them), largest first.
struct LedgerBalance {
  long long characters = 0;
  long long rows = 0;
  long long stonesHeld = 0;
  std::vector<std::pair<std::string, long long>> stonesByCause;
};
LedgerBalance ledgerBalance(Database& db);
std::string describe(const LedgerBalance& b);

// The zone's --check-ledger and the operator's `ledger`: each difference as a line on `out`, problems
// on `err`, then the balance; 0 when the ledger balances, 1 when it does not, 2 when the
// database cannot be read.
int runLedgerCheck(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace qinglan::zone
