#pragma once
// Everything the zone reads from its content folder: the item catalogue,
// the realm table, the game rules, the shop, the zone list and the texts.
// Plain records, loaded once and read by the game and the web side.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zone/content/economy_rules.h"
#include "zone/content/meeting_data.h"
#include "zone/content/social_data.h"
#include "zone/content/world_data.h"

namespace qinglan::zone {

enum class TreasureSlot { None = -1, Weapon = 0, Robe = 1, Special = 2 };
// Where a learned skill or technique goes: 技能一 (主动), 技能二 (被动), 技能三 (特殊).
enum class SkillSlot { None = -1, Active = 0, Passive = 1, Special = 2 };

struct ItemDef {
  int id = 0;
  std::string name;
  std::string description;
  std::string kind;    // "1".."6", "技能", "功法"
  int kindNumber = 0;  // 1..6 for things that live in the bag, else 0
  int quality = 0;
  TreasureSlot slot = TreasureSlot::None;
  SkillSlot skillSlot = SkillSlot::None;  // for 技能 and 功法
  long long martial = 0, magic = 0, defence = 0, health = 0, agility = 0;
  int durability = 0;
  int specialType = 0;
  long long specialAmount = 0;
};

struct Range {
  long long low = 0;
  long long high = 0;
};

struct ItemGrant {
  int id = 0;
  Range count{1, 1};
  int chance = 100;  // percent
};

struct UseEffect {
  long long health = 0;
  bool fullHealth = false;
  long long cultivation = 0;
  long long stones = 0;
  int fortune = 0;
};

struct BoxRule {
  Range stones;
  std::vector<ItemGrant> items;
};

struct Talent {
  std::string name;
  int cultivationBonus = 0;  // percent
};

struct Monster {
  std::string name;
  int minLevel = 0;
  long long health = 1, attack = 0, defence = 0, agility = 0;
  Range stones, cultivation;
  std::vector<ItemGrant> drops;
};

// One refinement from a treasure's current level: its cost and the odds, in
// percent, of success, of falling a level and of the treasure's loss; what
// is left over is a plain failure.
struct RefineStep {
  long long stones = 0;
  int success = 0;
  int down = 0;
  int destroy = 0;
};

struct Growth {
  long long base = 0;
  long long perLevel = 0;
  long long at(int level) const { return base + perLevel * level; }
};

struct Rules {
  // per tick
  Range tickStones{1, 1};
  long long tickCultivation = 0;
  long long cultivationPerLevel = 0;
  long long tickHealing = 0;
  // attributes by realm level
  Growth health, defence, martial, magic, agility;
  // a new character
  long long startStones = 0;
  std::string startUserGroup = "普通";
  Range startFortune;
  std::vector<Talent> talents;
  std::vector<ItemGrant> startItems;
  // wandering battles
  int battleChance = 0;  // percent per tick
  int battleMinHealthPercent = 50;
  int battleMaxRounds = 20;
  int battleWear = 0;  // durability each worn treasure loses in a battle
  std::vector<Monster> monsters;
  // the forge: one step per level, the last level has none
  std::vector<RefineStep> refine;
  long long repairStonesPerPoint = 0;
  // items
  std::map<int, UseEffect> use;
  std::map<int, long long> comprehend;  // cultivation per item
  std::map<int, int> comprehendLearns;  // the skill or technique an item teaches
  std::map<int, BoxRule> open;
  std::array<long long, 5> sellByQuality{};
  std::map<int, long long> sellPrice;
  long long stackLimit = 9999;
  // Runs in a row without another request before the zone asks for the
  // script check; 0: never.
  int scriptCheckRuns = 0;
};

// The town's services: the registry office's fees, the tomb's rewards and
// the week's activities.
struct TombReward {
  int weight = 1;
  Range stones;    // when itemId is 0
  int itemId = 0;  // else this item
  Range count{1, 1};
};

struct Activity {
  std::string name;
  std::vector<std::string> weekdays;  // "星期一" … "星期日"
  std::string hours;
  std::string description;
};

// The days ("星期一" … "星期日") and the hours, both ends included, on which
// a keeper of the town serves.
struct OpenHours {
  std::vector<std::string> weekdays;
  int fromHour = 0;
  int untilHour = 23;
};

struct TownRules {
  OpenHours tomb;      // the tomb's days
  OpenHours broker;    // 花月媒: marriage and parting
  OpenHours registry;  // 户部: renames and password changes
  OpenHours arena;     // the arena keeper's days: challenges
  int renameCard = 0;  // the item a rename uses up
  long long renameStones = 0;
  long long passwordStones = 0;
  int tombIntervalSeconds = 30;
  std::vector<TombReward> tombRewards;
  std::vector<Activity> activities;
};

struct ZoneEntry {
  std::string id;
  std::string name;
  std::string version;
};

struct GameData {
  std::map<int, ItemDef> items;
  std::string catalogueJson;                           // items.json as it is on disk (UTF-8)
  std::vector<long long> thresholds;                   // 修为 for level 1, 2, ...
  std::map<int, std::vector<std::string>> realmNames;  // race → one name per level
  Rules rules;
  WorldRules world;                             // places, tribulation, bosses, sect wars
  SocialRules social;                           // insight, masteries, skills, teams, sects
  std::vector<std::pair<int, long long>> shop;  // listing order
  std::string shopJson;
  TownRules town;
  EconomyRules economy;  // trade, alchemy, the mine
  MeetingRules meeting;  // arena, duels, marriage, dual cultivation
  std::string serviceState;
  std::string welcome;
  std::vector<ZoneEntry> zones;
  std::string announcement;
  std::string agreement;

  const ItemDef* item(int id) const {
    auto it = items.find(id);
    return it == items.end() ? nullptr : &it->second;
  }
  int maxLevel() const { return static_cast<int>(thresholds.size()); }
  long long shopPrice(int id) const {
    for (const auto& [itemId, price] : shop)
      if (itemId == id) return price;
    return -1;
  }
};

inline constexpr std::array<int, 3> kRaces{1, 2, 3};

}  // namespace qinglan::zone
