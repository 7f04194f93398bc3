#include "zone/storage/ledger.h"

#include <set>

namespace qinglan::zone {
namespace {

// Bag places 1..80 and the worn treasures 101..103; skills sit at 201.. .
constexpr const char* kHeldPlaces = "place < 200";

constexpr const char* kTable = R"sql(
CREATE TABLE ledger(
  id INTEGER PRIMARY KEY,
  character_id INTEGER NOT NULL REFERENCES characters(id),
  item_id INTEGER NOT NULL,
  change INTEGER NOT NULL,
  cause TEXT NOT NULL);
CREATE INDEX ledger_character ON ledger(character_id, item_id);
)sql";

bool tableExists(Database& db) {
  auto s = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ledger'");
  return s.step();
}

}  // namespace

Holdings holdingsOf(const Character& c) {
  Holdings h;
  if (c.stones != 0) h[kStonesEntry] = c.stones;
  auto add = [&](const ItemRecord& r) {
    if (!r.empty() && r.count != 0) h[r.id] += r.count;
  };
  for (const ItemRecord& r : c.bag) add(r);
  for (const ItemRecord& r : c.equipment) add(r);
  return h;
}

bool Ledger::prepare(Database& db) {
  if (tableExists(db)) return true;
  Database::Transaction tx(db);
  if (!tx.active() || !db.exec(kTable)) return false;
  const std::string carried = std::string(cause::kCarried);
  auto stones = db.prepare(
      "INSERT INTO ledger(character_id, item_id, change, cause) "
      "SELECT id, 0, stones, ?1 FROM characters WHERE stones != 0");
  auto items = db.prepare(std::string("INSERT INTO ledger(character_id, item_id, change, cause) "
                                      "SELECT character_id, item_id, SUM(count), ?1 FROM items WHERE ") +
                          kHeldPlaces + " GROUP BY character_id, item_id");
  stones.bind(1, carried);
  items.bind(1, carried);
  return stones.run() && items.run() && tx.commit();
}

Ledger::Ledger(Database& db)
    : insert_(db.prepare("INSERT INTO ledger(character_id, item_id, change, cause) VALUES(?1, ?2, ?3, ?4)")),
      stored_(db.prepare(std::string("SELECT item_id, SUM(count) FROM items WHERE character_id = ?1 AND ") +
                         kHeldPlaces + " GROUP BY item_id")),
      storedStones_(db.prepare("SELECT stones FROM characters WHERE id = ?1")) {}

long long Ledger::storedStones(std::int64_t characterId) {
  storedStones_.bind(1, characterId);
  const long long stones = storedStones_.step() ? storedStones_.integer(0) : 0;
  storedStones_.reset();
  return stones;
}

Holdings Ledger::stored(std::int64_t characterId) {
  Holdings h;
  if (const long long stones = storedStones(characterId); stones != 0) h[kStonesEntry] = stones;
  stored_.bind(1, characterId);
  while (stored_.step())
    if (stored_.integer(1) != 0) h[static_cast<int>(stored_.integer(0))] = stored_.integer(1);
  stored_.reset();
  return h;
}

bool Ledger::record(std::int64_t characterId, const Holdings& from, const Holdings& to, std::string_view why) {
  std::set<int> entries;
  for (const auto& [id, n] : from) entries.insert(id);
  for (const auto& [id, n] : to) entries.insert(id);
  auto held = [](const Holdings& h, int id) {
    auto it = h.find(id);
    return it == h.end() ? 0LL : it->second;
  };
  bool ok = true;
  for (int id : entries) {
    const long long change = held(to, id) - held(from, id);
    if (change == 0 || !ok) continue;
    insert_.bind(1, characterId).bind(2, id).bind(3, change).bind(4, why);
    ok = insert_.run();
    insert_.reset();
  }
  return ok;
}

std::vector<LedgerDifference> ledgerDifferences(Database& db) {
  struct Sums {
    long long ledger = 0;
    long long held = 0;
  };
  std::map<std::pair<std::int64_t, int>, Sums> sums;
  std::map<std::int64_t, std::string> names;
  auto characters = db.prepare("SELECT id, name, stones FROM characters");
  while (characters.step()) {
    names[characters.integer(0)] = characters.text(1);
    sums[{characters.integer(0), kStonesEntry}].held = characters.integer(2);
  }
  auto items = db.prepare(std::string("SELECT character_id, item_id, SUM(count) FROM items WHERE ") + kHeldPlaces +
                          " GROUP BY character_id, item_id");
  while (items.step()) sums[{items.integer(0), static_cast<int>(items.integer(1))}].held = items.integer(2);
  if (tableExists(db)) {
    auto rows = db.prepare("SELECT character_id, item_id, SUM(change) FROM ledger GROUP BY character_id, item_id");
    while (rows.step()) sums[{rows.integer(0), static_cast<int>(rows.integer(1))}].ledger = rows.integer(2);
  }
  std::vector<LedgerDifference> out;
  for (const auto& [key, s] : sums)
    if (s.ledger != s.held) out.push_back({key.first, names[key.first], key.second, s.ledger, s.held});
  return out;
}

LedgerBalance ledgerBalance(Database& db) {
  LedgerBalance b;
  auto held = db.prepare("SELECT COUNT(*), COALESCE(SUM(stones), 0) FROM characters");
  if (held.step()) {
    b.characters = held.integer(0);
    b.stonesHeld = held.integer(1);
  }
  if (!tableExists(db)) return b;
  auto rows = db.prepare("SELECT COUNT(*) FROM ledger");
  if (rows.step()) b.rows = rows.integer(0);
  auto causes = db.prepare(
      "SELECT cause, SUM(change) AS net FROM ledger WHERE item_id = ?1 GROUP BY cause "
      "ORDER BY ABS(net) DESC, cause");
  causes.bind(1, std::int64_t{kStonesEntry});
  while (causes.step()) b.stonesByCause.push_back({causes.text(0), causes.integer(1)});
  return b;
}

std::string describe(const LedgerBalance& b) {
  std::string out = std::to_string(b.characters) + " characters hold " + std::to_string(b.stonesHeld) + " stones; " +
                    std::to_string(b.rows) + " ledger rows\n";
  if (b.stonesByCause.empty()) return out;
  out += "stones by cause:";
  for (const auto& [cause, net] : b.stonesByCause)
    out += " " + cause + " " + (net > 0 ? "+" : "") + std::to_string(net);
  return out + "\n";
}

Result<std::vector<LedgerDifference>> ledgerDifferences(const std::filesystem::path& dataDir) {
  using R = Result<std::vector<LedgerDifference>>;
  const std::filesystem::path file = dataDir / kDatabaseFileName;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return R::failure(file.string() + ": no zone database here");
  auto db = Database::open(file, true);
  if (!db) return R::failure(db.error());
  if (!tableExists(*db)) return R::failure(file.string() + ": the database has no ledger yet (start the zone once)");
  return ledgerDifferences(*db);
}

std::string describe(const LedgerDifference& d) {
  const std::string what = d.itemId == kStonesEntry ? std::string("stones") : "item " + std::to_string(d.itemId);
  return "character " + std::to_string(d.characterId) + " (" + d.name + "): " + what + " ledger " +
         std::to_string(d.ledger) + ", held " + std::to_string(d.held);
}

int runLedgerCheck(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  auto differences = ledgerDifferences(dataDir);
  if (!differences) {
    err << "qinglan-zone: error: " << differences.error() << '\n';
    return 2;
  }
  for (const LedgerDifference& d : *differences) out << describe(d) << '\n';
  out << (differences->empty() ? "the ledger balances: " : "the ledger does not balance: ") << dataDir.string() << '\n';
  if (auto db = Database::open(dataDir / kDatabaseFileName, true)) out << describe(ledgerBalance(*db));
  return differences->empty() ? 0 : 1;
}

}  // namespace qinglan::zone
