#pragma once
// Wandering battles: a monster meets the character on a cultivation tick,
// they trade blows round by round, and the report is the battle record the
// client keeps.

#include <optional>
#include <string>
#include <vector>

#include "protocol/random.h"
#include "zone/content/game_data.h"
#include "zone/rules/character.h"
#include "zone/rules/character_rules.h"

namespace qinglan::zone {

struct BattleReport {
  std::string monster;
  bool won = false;
  int rounds = 0;
  long long healthLeft = 0;
  long long stones = 0;
  long long cultivation = 0;
  std::vector<std::pair<int, long long>> drops;  // item, count, only what fit in the bag
  bool dropsLost = false;                        // some did not fit
  std::string summary;                           // one line: 内容
  std::string transcript;                        // lines joined by CR LF: 战斗过程
};

// One of the strongest three monsters the level may meet; null when none.
const Monster* pickMonster(int level, const Rules& rules, Random& random);

// The fight alone: who strikes first, the rounds, the end. No rewards yet.
BattleReport fight(const Attributes& attributes, long long health, const Monster& monster, int maxRounds,
                   Random& random);

// Health after the fight; on a win the stones, cultivation and drops (which
// may raise the realm: the result says so). Finishes the report's texts.
bool settleBattle(Character& c, BattleReport& report, const Monster& monster, const GameData& data, Random& random);

}  // namespace qinglan::zone
