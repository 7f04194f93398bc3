#include "zone/storage/world_store.h"

#include "zone/content/social_data.h"

namespace qinglan::zone {
namespace {

constexpr const char* kWorldSchema = R"sql(
CREATE TABLE IF NOT EXISTS bosses(
  name TEXT PRIMARY KEY,
  health INTEGER NOT NULL,
  respawn_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS boss_damage(
  boss TEXT NOT NULL,
  character_id INTEGER NOT NULL,
  account_id INTEGER NOT NULL,
  damage INTEGER NOT NULL,
  PRIMARY KEY(boss, character_id));
CREATE TABLE IF NOT EXISTS territories(
  place TEXT PRIMARY KEY,
  sect TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sects(
  name TEXT PRIMARY KEY,
  assets INTEGER NOT NULL,
  reputation INTEGER NOT NULL,
  level INTEGER NOT NULL);
)sql";

}  // namespace

WorldStore::WorldStore(Database& db) : db_(db), ready_(db.exec(kWorldSchema)) {}

std::optional<BossRow> WorldStore::boss(std::string_view name) {
  auto s = db_.prepare("SELECT health, respawn_at FROM bosses WHERE name = ?1");
  s.bind(1, name);
  if (!s.step()) return std::nullopt;
  return BossRow{s.integer(0), s.integer(1)};
}

bool WorldStore::setBoss(std::string_view name, const BossRow& row) {
  auto s = db_.prepare(
      "INSERT INTO bosses(name, health, respawn_at) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(name) DO UPDATE SET health = excluded.health, respawn_at = excluded.respawn_at");
  s.bind(1, name).bind(2, row.health).bind(3, row.respawnAt);
  return s.run();
}

bool WorldStore::addDamage(std::string_view boss, std::int64_t characterId, std::int64_t accountId, long long damage) {
  auto s = db_.prepare(
      "INSERT INTO boss_damage(boss, character_id, account_id, damage) VALUES(?1, ?2, ?3, ?4) "
      "ON CONFLICT(boss, character_id) DO UPDATE SET damage = damage + excluded.damage");
  s.bind(1, boss).bind(2, characterId).bind(3, accountId).bind(4, damage);
  return s.run();
}

std::vector<DamageRow> WorldStore::damage(std::string_view boss) {
  std::vector<DamageRow> rows;
  auto s = db_.prepare(
      "SELECT character_id, account_id, damage FROM boss_damage WHERE boss = ?1 ORDER BY damage DESC, character_id");
  s.bind(1, boss);
  while (s.step()) rows.push_back({s.integer(0), s.integer(1), s.integer(2)});
  return rows;
}

bool WorldStore::clearDamage(std::string_view boss) {
  auto s = db_.prepare("DELETE FROM boss_damage WHERE boss = ?1");
  s.bind(1, boss);
  return s.run();
}

std::string WorldStore::holder(std::string_view place) {
  auto s = db_.prepare("SELECT sect FROM territories WHERE place = ?1");
  s.bind(1, place);
  return s.step() ? s.text(0) : std::string();
}

bool WorldStore::setHolder(std::string_view place, std::string_view sect) {
  auto s = db_.prepare(
      "INSERT INTO territories(place, sect) VALUES(?1, ?2) ON CONFLICT(place) DO UPDATE SET sect = excluded.sect");
  s.bind(1, place).bind(2, sect);
  return s.run();
}

std::vector<std::string> WorldStore::placesHeldBy(std::string_view sect) {
  std::vector<std::string> places;
  auto s = db_.prepare("SELECT place FROM territories WHERE sect = ?1 ORDER BY place");
  s.bind(1, sect);
  while (s.step()) places.push_back(s.text(0));
  return places;
}

SectRow WorldStore::sect(const SectRule& rule) {
  auto made = db_.prepare("INSERT OR IGNORE INTO sects(name, assets, reputation, level) VALUES(?1, ?2, ?3, ?4)");
  made.bind(1, rule.name).bind(2, rule.assets).bind(3, rule.reputation).bind(4, rule.level);
  made.run();
  auto s = db_.prepare("SELECT assets, reputation, level FROM sects WHERE name = ?1");
  s.bind(1, rule.name);
  if (!s.step()) return SectRow{rule.assets, rule.reputation, rule.level};
  return SectRow{s.integer(0), s.integer(1), s.integer(2)};
}

}  // namespace qinglan::zone
