#pragma once
// The world's rules from world.json: what training at each place takes and
// gives, the tribulation, the two bosses and the sect wars.

#include <map>
#include <string>
#include <vector>

namespace qinglan::zone {

// What a run may bring; the same shape as the rules' grants.
struct WorldGrant {
  int id = 0;
  long long low = 1, high = 1;
  int chance = 100;  // percent
};

struct TrainingPlace {
  std::string name;
  int seconds = 60;
  long long stonesLow = 0, stonesHigh = 0;
  long long cultivationLow = 0, cultivationHigh = 0;
  std::vector<WorldGrant> items;
  bool sectOnly = false;  // the sect's own grounds
};

struct TribulationRule {
  std::string place = "渡劫";
  int seconds = 30;
  int successPercent = 50;
  int failHealthPercent = 50;  // of the maximum, lost on a failure
  // Realm levels that are reached only through a tribulation, ascending.
  std::vector<int> gates;
};

struct BossRule {
  std::string name;
  long long health = 1;  // up to 64 bits
  long long defence = 0;
  int damagePercent = 100;  // of 武学 + 道法
  int cooldownSeconds = 5;
  int respawnSeconds = 600;
  long long stones = 0;           // shared out by damage
  long long cultivation = 0;      // likewise
  std::vector<WorldGrant> items;  // each participant rolls for these
};

struct SectWarRule {
  int seconds = 180;
  std::vector<std::string> seizable;
};

struct WorldRules {
  std::map<std::string, TrainingPlace> places;
  TribulationRule tribulation;
  std::map<std::string, BossRule> bosses;
  SectWarRule sectWar;

  const TrainingPlace* place(const std::string& name) const {
    auto it = places.find(name);
    return it == places.end() ? nullptr : &it->second;
  }
  const BossRule* boss(const std::string& name) const {
    auto it = bosses.find(name);
    return it == bosses.end() ? nullptr : &it->second;
  }
  bool seizable(const std::string& name) const;
  // The first gate above the level; 0 when none is left.
  int nextGate(int level) const;
};

}  // namespace qinglan::zone
