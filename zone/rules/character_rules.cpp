#include "zone/rules/character_rules.h"

#include <limits>

#include "zone/rules/bag.h"

namespace qinglan::zone {

long long saturatingAdd(long long a, long long b) {
  long long out = 0;
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<long long>::max() : 0;
  return out;
}

Attributes attributesOf(const Character& c, const GameData& data) {
  const Rules& r = data.rules;
  Attributes a{r.health.at(c.level), r.defence.at(c.level), r.martial.at(c.level),
               r.magic.at(c.level),  r.agility.at(c.level), 0};
  for (std::size_t i = 0; i < c.masteries.size(); ++i) {
    const MasteryGain& g = data.social.masteryGains[i];
    a.health += g.health * c.masteries[i];
    a.martial += g.martial * c.masteries[i];
    a.magic += g.magic * c.masteries[i];
    a.agility += g.agility * c.masteries[i];
  }
  const ItemDef* special = nullptr;
  int specialLevel = 0;
  for (const ItemRecord& slot : c.equipment) {
    const ItemDef* def = slot.empty() ? nullptr : data.item(slot.id);
    if (def == nullptr || def->kindNumber != 2) continue;
    // Worn out: it waits for the forge's repair.
    if (def->durability > 0 && slot.durability <= 0) continue;
    long long times = 1 + slot.level;
    a.health += def->health * times;
    a.defence += def->defence * times;
    a.martial += def->martial * times;
    a.magic += def->magic * times;
    a.agility += def->agility * times;
    if (def->slot == TreasureSlot::Special) {
      special = def;
      specialLevel = slot.level;
    }
  }
  if (special != nullptr) {
    long long amount = special->specialAmount + specialLevel;
    switch (special->specialType) {
      case 1: a.health += a.health * amount / 100; break;
      case 2: a.defence += a.defence * amount / 100; break;
      case 3: a.martial += a.martial * amount / 100; break;
      case 4: a.magic += a.magic * amount / 100; break;
      case 5: a.agility += amount; break;
      default: break;
    }
  }
  a.power = a.health / 10 + a.defence * 2 + a.martial + a.magic + a.agility;
  return a;
}

int levelFor(long long cultivation, const GameData& data) {
  int level = 0;
  for (long long threshold : data.thresholds) {
    if (cultivation < threshold) break;
    ++level;
  }
  return level;
}

std::string realmName(const GameData& data, int race, int level) {
  if (level <= 0) return "一介平民";
  auto it = data.realmNames.find(race);
  if (it == data.realmNames.end() || level > static_cast<int>(it->second.size())) return {};
  return it->second[static_cast<std::size_t>(level - 1)];
}

int reachableLevel(int current, long long cultivation, const GameData& data) {
  int level = levelFor(cultivation, data);
  const int gate = data.world.nextGate(current);
  if (gate != 0 && level >= gate) level = gate - 1;
  return level > current ? level : current;
}

bool gainCultivation(Character& c, long long amount, const GameData& data) {
  c.cultivation = saturatingAdd(c.cultivation, amount);
  int level = reachableLevel(c.level, c.cultivation, data);
  if (level <= c.level) return false;
  c.level = level;
  return true;
}

void clampHealth(Character& c, const GameData& data) {
  long long max = attributesOf(c, data).health;
  if (c.health > max) c.health = max;
  if (c.health < 0) c.health = 0;
}

Character newCharacter(std::string name, std::string gender, const GameData& data, Random& random) {
  const Rules& r = data.rules;
  Character c;
  c.name = std::move(name);
  c.gender = std::move(gender);
  c.race = kRaces[static_cast<std::size_t>(random.between(0, static_cast<int>(kRaces.size()) - 1))];
  c.talent = r.talents[static_cast<std::size_t>(random.between(0, static_cast<int>(r.talents.size()) - 1))].name;
  c.fortune = random.between(static_cast<int>(r.startFortune.low), static_cast<int>(r.startFortune.high));
  c.stones = r.startStones;
  c.userGroup = r.startUserGroup;
  c.insight = data.social.startInsight;
  for (const ItemGrant& g : r.startItems) addToBag(c.bag, *data.item(g.id), g.count.low, r.stackLimit);
  c.health = attributesOf(c, data).health;
  return c;
}

}  // namespace qinglan::zone
