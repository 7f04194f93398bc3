#pragma once
// The world's lasting state in the zone's database: each boss's health and
// the damage every character has dealt it, and which sect holds which
// place, and the sects' figures. Shares the characters' connection, so a boss falling and its
// rewards are one transaction.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zone/content/social_data.h"
#include "zone/storage/sqlite_db.h"

namespace qinglan::zone {

struct BossRow {
  long long health = 0;
  std::int64_t respawnAt = 0;  // zone seconds; 0 while it lives
};

struct DamageRow {
  std::int64_t characterId = 0;
  std::int64_t accountId = 0;
  long long damage = 0;
};

class WorldStore {
 public:
  // Creates the tables when missing; false when the database refuses.
  explicit WorldStore(Database& db);
  bool ready() const { return ready_; }

  std::optional<BossRow> boss(std::string_view name);
  bool setBoss(std::string_view name, const BossRow& row);
  // Adds to a character's tally for the boss.
  bool addDamage(std::string_view boss, std::int64_t characterId, std::int64_t accountId, long long damage);
  std::vector<DamageRow> damage(std::string_view boss);
  bool clearDamage(std::string_view boss);

  // The sect holding the place; empty when none does.
  std::string holder(std::string_view place);
  bool setHolder(std::string_view place, std::string_view sect);
  std::vector<std::string> placesHeldBy(std::string_view sect);

  // The sect's row, made from its rule the first time it is asked for.
  SectRow sect(const SectRule& rule);

  Database& database() { return db_; }

 private:
  Database& db_;
  bool ready_ = false;
};

}  // namespace qinglan::zone
