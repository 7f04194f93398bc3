#pragma once
// The arena's five places and the partnerships in the zone's database.
// Shares the characters' connection, so a marriage and its costs are one
// transaction.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "zone/storage/sqlite_db.h"

namespace qinglan::zone {

// What an absent holder fights with: taken when the place was won.
struct ArenaHolder {
  std::int64_t characterId = 0;  // 0: the place is empty
  std::string name;
  long long health = 0, attack = 0, defence = 0, agility = 0;
};
using ArenaRanking = std::array<ArenaHolder, 5>;

class MeetingStore {
 public:
  explicit MeetingStore(Database& db);
  bool ready() const { return ready_; }

  ArenaRanking ranking();
  bool setRanking(const ArenaRanking& ranking);

  // Every partnership, both ways.
  std::map<std::int64_t, std::int64_t> partners();
  bool marry(std::int64_t a, std::int64_t b);
  bool part(std::int64_t a, std::int64_t b);
  // The character's name now (renames follow); empty when unknown.
  std::string nameOf(std::int64_t characterId);

  Database& database() { return db_; }

 private:
  Database& db_;
  bool ready_ = false;
};

}  // namespace qinglan::zone
