#pragma once
// What one cultivation tick does to a signed-in character.

#include <optional>

#include "protocol/random.h"
#include "zone/content/game_data.h"
#include "zone/rules/battle.h"
#include "zone/rules/character.h"

namespace qinglan::zone {

struct TickOutcome {
  long long stones = 0;
  long long cultivation = 0;
  bool realmRose = false;
  std::optional<BattleReport> battle;
  bool treasuresWorn = false;  // the battle cost the worn treasures durability
};

// Cultivation (with the talent's bonus) and stones, healing, online time,
// and now and then a wandering battle while health allows, which wears the
// treasures the character has on.
TickOutcome cultivationTick(Character& c, const GameData& data, Random& random, int tickSeconds);

}  // namespace qinglan::zone
