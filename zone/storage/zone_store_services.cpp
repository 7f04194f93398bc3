// The zone's small tables written beside a character's change: a new 道号,
// a new password, the mine's claim of the day. Each runs inside the
// transaction of commitChanges, so it and what it cost stand or fall
// together.

#include "zone/storage/zone_store.h"

namespace qinglan::zone {

ZoneStore::Renamed ZoneStore::setNameKey(std::int64_t characterId, std::string_view nameKey) {
  auto key = db_.prepare("UPDATE characters SET name_key = ?2 WHERE id = ?1");
  key.bind(1, characterId).bind(2, nameKey);
  if (key.run()) return Renamed::Yes;
  return key.refusedByConstraint() ? Renamed::NameTaken : Renamed::Failed;
}

bool ZoneStore::setPasswordHash(std::int64_t accountId, std::string_view passwordHash) {
  auto update = db_.prepare("UPDATE accounts SET password_hash = ?2 WHERE id = ?1");
  update.bind(1, accountId).bind(2, passwordHash);
  return update.run();
}

ZoneStore::Claimed ZoneStore::recordMineClaim(std::int64_t characterId, std::string_view day) {
  auto last = db_.prepare("SELECT day FROM mine_claims WHERE character_id = ?1");
  last.bind(1, characterId);
  const bool claimed = last.step() && last.text(0) == day;
  const bool failed = last.failed();
  last.reset();
  if (claimed) return Claimed::AlreadyClaimed;
  if (failed) return Claimed::Failed;
  auto put = db_.prepare("INSERT OR REPLACE INTO mine_claims(character_id, day) VALUES(?1, ?2)");
  put.bind(1, characterId).bind(2, day);
  return put.run() ? Claimed::Yes : Claimed::Failed;
}

std::optional<std::string> ZoneStore::machineCodeOf(std::int64_t accountId) {
  auto s = db_.prepare("SELECT machine_code FROM accounts WHERE id = ?1");
  s.bind(1, accountId);
  if (!s.step()) return std::nullopt;
  return s.text(0);
}

}  // namespace qinglan::zone
