#pragma once
// The social rules from social.json: insight and the masteries it buys,
// training and forgetting skills, the size of a team and the three sects.

#include <array>
#include <string>
#include <vector>

namespace qinglan::zone {

// 体质, 武学, 道法, 身法, in the order of Character::masteries.
inline constexpr std::array<const char*, 4> kMasteryNames{"体质", "武学", "道法", "身法"};

// What one point of a mastery adds to the attributes.
struct MasteryGain {
  long long health = 0, martial = 0, magic = 0, agility = 0;
};

// A sect's lasting figures.
struct SectRow {
  long long assets = 0;
  long long reputation = 0;
  long long level = 1;
};

struct SectRule {
  std::string name;
  int race = 1;
  std::string guardian;                             // 护宗神兽
  int technique = 0;                                // 功法: the first technique it teaches
  long long techniqueCost = 0;                      // in contribution
  long long assets = 0, reputation = 0, level = 1;  // the sect's row when first made
};

struct SocialRules {
  long long startInsight = 0;
  long long insightPerRealm = 0;
  int insightSeconds = 0;  // of cultivation online for one point; 0: none
  long long masteryLimit = 0;
  std::array<MasteryGain, 4> masteryGains{};
  long long stonesPerProficiency = 0;
  long long proficiencyLimit = 0;
  int forgetItem = 0;  // the pill forgetting uses up
  int teamSize = 3;
  std::string sectPosition;
  std::string sectTask;
  long long contributionPerTick = 0;
  std::vector<SectRule> sects;

  const SectRule* sect(const std::string& name) const {
    for (const SectRule& s : sects)
      if (s.name == name) return &s;
    return nullptr;
  }
};

}  // namespace qinglan::zone
