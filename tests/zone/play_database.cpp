#include "play_database.h"

#include <algorithm>
#include <map>

#include "zone/storage/ledger.h"
#include "zone/storage/sqlite_db.h"
#include "zone/storage/zone_store.h"

namespace qinglan::test {

std::vector<std::string> databaseFaults(const std::filesystem::path& dataDir, const zone::GameData& data,
                                        const std::vector<const zone::Character*>& signedOut, const Bonds& answered) {
  using zone::ItemRecord;
  std::vector<std::string> found;
  auto differences = zone::ledgerDifferences(dataDir);
  if (!differences) return {"the ledger cannot be read: " + differences.error()};
  for (const zone::LedgerDifference& d : *differences)
    found.push_back("the ledger does not balance: " + zone::describe(d));
  auto db = zone::Database::open(dataDir / zone::ZoneStore::kFileName, true);
  if (!db) return {"the database does not open: " + db.error()};
  std::map<std::int64_t, long long> stones;
  auto rows = db->prepare("SELECT id, name, stones FROM characters");
  while (rows.step()) {
    stones[rows.integer(0)] = rows.integer(2);
    if (rows.integer(2) < 0)
      found.push_back("the database holds " + std::to_string(rows.integer(2)) + " stones for " + rows.text(1));
  }
  std::map<std::int64_t, std::map<int, ItemRecord>> items;
  auto item = db->prepare("SELECT character_id, place, item_id, count FROM items");
  while (item.step()) {
    const int place = static_cast<int>(item.integer(1));
    ItemRecord r;
    r.id = static_cast<int>(item.integer(2));
    r.count = item.integer(3);
    if (place > 200) continue;  // skills: their count is proficiency
    items[item.integer(0)][place] = r;
    if (r.id != 0 && (data.item(r.id) == nullptr || r.count < 1))
      found.push_back("the database holds " + std::to_string(r.count) + " of item " + std::to_string(r.id) + " at " +
                      std::to_string(place));
  }
  for (const zone::Character* c : signedOut) {
    if (stones[c->id] != c->stones)
      found.push_back("the database holds " + std::to_string(stones[c->id]) + " stones for " + c->name +
                      ", who left with " + std::to_string(c->stones));
    const auto& stored = items[c->id];
    for (int n = 1; n <= zone::kBagSlots; ++n) {
      const ItemRecord& r = c->bag[static_cast<std::size_t>(n - 1)];
      auto s = stored.find(n);
      const int id = s == stored.end() ? 0 : s->second.id;
      const long long count = s == stored.end() ? 0 : s->second.count;
      if (id != r.id || (id != 0 && count != r.count))
        found.push_back("the database holds other items in bag slot " + std::to_string(n) + " of " + c->name);
    }
  }
  auto pairs = db->prepare("SELECT character_id, partner_id FROM partners");
  while (pairs.step()) {
    const std::int64_t x = pairs.integer(0), y = pairs.integer(1);
    if (!answered.contains({std::min(x, y), std::max(x, y)}))
      found.push_back("the database binds " + std::to_string(x) + " to " + std::to_string(y) +
                      ", which nobody answered");
  }
  return found;
}

}  // namespace qinglan::test
