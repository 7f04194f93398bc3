// A settled trade: both characters written together, or neither.

#include "zone/zone_store.h"

namespace qinglan::zone {

bool ZoneStore::saveCharacters(const Character& a, const Character& b) {
  Database::Transaction tx(db_);
  return writeRow(a) && writeItems(a) && writeRow(b) && writeItems(b) && tx.commit();
}

}  // namespace qinglan::zone
