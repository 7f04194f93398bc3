// The mine's claim: the day it was made and the stones it gave, together.

#include "zone/zone_store.h"

namespace qinglan::zone {

ZoneStore::Claimed ZoneStore::claimMine(const Character& c, std::string_view day) {
  Database::Transaction tx(db_);
  auto last = db_.prepare("SELECT day FROM mine_claims WHERE character_id = ?1");
  last.bind(1, c.id);
  const bool claimed = last.step() && last.text(0) == day;
  const bool failed = last.failed();
  last.reset();
  if (claimed) return Claimed::AlreadyClaimed;
  if (failed) return Claimed::Failed;
  auto put = db_.prepare("INSERT OR REPLACE INTO mine_claims(character_id, day) VALUES(?1, ?2)");
  put.bind(1, c.id).bind(2, day);
  if (!put.run() || !writeRow(c) || !tx.commit()) return Claimed::Failed;
  return Claimed::Yes;
}

}  // namespace qinglan::zone
