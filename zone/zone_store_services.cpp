// The registry office's writes: a new 道号 or a new password together with
// what the service cost, all or nothing.

#include "zone/zone_store.h"

namespace qinglan::zone {

ZoneStore::Renamed ZoneStore::renameCharacter(const Character& c, std::string_view nameKey) {
  Database::Transaction tx(db_);
  auto key = db_.prepare("UPDATE characters SET name_key = ?2 WHERE id = ?1");
  key.bind(1, c.id).bind(2, nameKey);
  if (!key.run()) return key.refusedByConstraint() ? Renamed::NameTaken : Renamed::Failed;
  if (!writeRow(c) || !writeItems(c) || !tx.commit()) return Renamed::Failed;
  return Renamed::Yes;
}

bool ZoneStore::changePassword(const Character& c, std::string_view passwordHash) {
  Database::Transaction tx(db_);
  auto update = db_.prepare("UPDATE accounts SET password_hash = ?2 WHERE id = ?1");
  update.bind(1, c.accountId).bind(2, passwordHash);
  return update.run() && writeRow(c) && writeItems(c) && tx.commit();
}

std::optional<std::string> ZoneStore::machineCodeOf(std::int64_t accountId) {
  auto s = db_.prepare("SELECT machine_code FROM accounts WHERE id = ?1");
  s.bind(1, accountId);
  if (!s.step()) return std::nullopt;
  return s.text(0);
}

}  // namespace qinglan::zone
