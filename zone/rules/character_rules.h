#pragma once
// The rules of a character that do not touch items: attributes from the
// realm level and the equipped treasures, realm levels from cultivation,
// a new character's starting values.

#include <string>

#include "protocol/random.h"
#include "zone/content/game_data.h"
#include "zone/rules/character.h"

namespace qinglan::zone {

struct Attributes {
  long long health = 0;  // 血量 (maximum)
  long long defence = 0;
  long long martial = 0;
  long long magic = 0;
  long long agility = 0;
  long long power = 0;  // 战斗力
};

// Realm growth and the masteries, plus each equipped treasure's bonus times
// (1 + its 强化 level), then the special treasure's effect. A treasure worn
// out (durability 0) gives nothing.
Attributes attributesOf(const Character& c, const GameData& data);

// The highest level whose threshold the cultivation reaches (0 below the first).
int levelFor(long long cultivation, const GameData& data);

// The realm name of a level for a race; "一介平民" for level 0.
std::string realmName(const GameData& data, int race, int level);

// The level cultivation brings a character at `current` to: the thresholds
// reached, but never through a tribulation gate (only the tribulation
// passes one), and never below the current level.
int reachableLevel(int current, long long cultivation, const GameData& data);

// Adds cultivation and raises the level it reaches; true when the realm rose.
bool gainCultivation(Character& c, long long amount, const GameData& data);

// Health stays between 0 and the maximum.
void clampHealth(Character& c, const GameData& data);

// Race, talent, fortune, stones, full health and the starting items.
Character newCharacter(std::string name, std::string gender, const GameData& data, Random& random);

// Adds without passing the largest value a store column takes.
long long saturatingAdd(long long a, long long b);

}  // namespace qinglan::zone
