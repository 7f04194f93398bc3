#include "zone/rules/cultivation_tick.h"

#include "zone/rules/character_rules.h"
#include "zone/rules/forge.h"

namespace qinglan::zone {
namespace {

int talentBonus(const std::string& talent, const Rules& rules) {
  for (const Talent& t : rules.talents)
    if (t.name == talent) return t.cultivationBonus;
  return 0;
}

}  // namespace

TickOutcome cultivationTick(Character& c, const GameData& data, Random& random, int tickSeconds) {
  const Rules& r = data.rules;
  TickOutcome out;
  out.stones = random.between(static_cast<int>(r.tickStones.low), static_cast<int>(r.tickStones.high));
  out.cultivation = (r.tickCultivation + r.cultivationPerLevel * c.level) * (100 + talentBonus(c.talent, r)) / 100;
  c.stones = saturatingAdd(c.stones, out.stones);
  out.realmRose = gainCultivation(c, out.cultivation, data);
  c.onlineSeconds = saturatingAdd(c.onlineSeconds, tickSeconds);

  Attributes a = attributesOf(c, data);
  c.health = saturatingAdd(c.health, r.tickHealing);
  if (c.health > a.health) c.health = a.health;

  // A low roll means a quiet tick.
  int roll = random.between(1, 100);
  bool healthy = c.health * 100 >= a.health * r.battleMinHealthPercent;
  if (roll > 100 - r.battleChance && healthy) {
    if (const Monster* m = pickMonster(c.level, r, random)) {
      BattleReport report = fight(a, c.health, *m, r.battleMaxRounds, random);
      if (settleBattle(c, report, *m, data, random)) out.realmRose = true;
      out.treasuresWorn = wearTreasures(c, data);
      if (out.treasuresWorn) clampHealth(c, data);
      out.battle = std::move(report);
    }
  }
  return out;
}

}  // namespace qinglan::zone
