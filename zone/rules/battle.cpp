#include "zone/rules/battle.h"

#include "zone/rules/bag.h"

namespace qinglan::zone {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

long long strike(long long attack, long long defence, Random& random) {
  long long base = attack - defence;
  if (base < 1) base = 1;
  long long dealt = base * random.between(90, 110) / 100;
  return dealt < 1 ? 1 : dealt;
}

void addLine(std::string& text, const std::string& line) {
  if (!text.empty()) text.append(kLineBreak);
  text.append(line);
}

}  // namespace

const Monster* pickMonster(int level, const Rules& rules, Random& random) {
  std::vector<const Monster*> eligible;
  for (const Monster& m : rules.monsters)
    if (m.minLevel <= level) eligible.push_back(&m);
  if (eligible.empty()) return nullptr;
  int from = eligible.size() > 3 ? static_cast<int>(eligible.size()) - 3 : 0;
  return eligible[static_cast<std::size_t>(random.between(from, static_cast<int>(eligible.size()) - 1))];
}

BattleReport fight(const Attributes& a, long long health, const Monster& m, int maxRounds, Random& random) {
  BattleReport report;
  report.monster = m.name;
  long long playerAttack = a.martial > a.magic ? a.martial + a.magic / 2 : a.magic + a.martial / 2;
  long long monsterHealth = m.health;
  long long playerHealth = health;
  bool playerFirst = a.agility >= m.agility;
  addLine(report.transcript, "你在云游途中遭遇了" + m.name + "（血量" + std::to_string(m.health) + "）。");
  addLine(report.transcript, playerFirst ? "你身法更胜一筹，抢先出手。" : m.name + "来势迅猛，抢先出手。");

  for (int round = 1; round <= maxRounds; ++round) {
    report.rounds = round;
    std::string prefix = "第" + std::to_string(round) + "回合：";
    for (int turn = 0; turn < 2; ++turn) {
      bool playerTurn = (turn == 0) == playerFirst;
      if (playerTurn) {
        long long dealt = strike(playerAttack, m.defence, random);
        monsterHealth = monsterHealth > dealt ? monsterHealth - dealt : 0;
        addLine(report.transcript, prefix + "你对" + m.name + "造成了" + std::to_string(dealt) + "点伤害，" + m.name +
                                       "剩余血量" + std::to_string(monsterHealth) + "。");
      } else {
        long long dealt = strike(m.attack, a.defence / 2, random);
        playerHealth = playerHealth > dealt ? playerHealth - dealt : 0;
        addLine(report.transcript, prefix + m.name + "对你造成了" + std::to_string(dealt) + "点伤害，你剩余健康" +
                                       std::to_string(playerHealth) + "。");
      }
      if (monsterHealth == 0 || playerHealth == 0) break;
    }
    if (monsterHealth == 0 || playerHealth == 0) break;
  }
  report.won = monsterHealth == 0;
  report.healthLeft = playerHealth;
  return report;
}

bool settleBattle(Character& c, BattleReport& report, const Monster& m, const GameData& data, Random& random) {
  bool rose = false;
  if (!report.won) {
    c.health = report.healthLeft > 0 ? report.healthLeft : 1;
    if (report.healthLeft == 0) {
      report.summary = "你在云游途中不敌" + m.name + "，负伤逃走。";
    } else {
      report.summary =
          "你与" + m.name + "鏖战" + std::to_string(report.rounds) + "回合不分胜负，" + m.name + "逃走了。";
    }
    addLine(report.transcript, report.summary);
    return false;
  }
  c.health = report.healthLeft;
  report.stones = random.between(static_cast<int>(m.stones.low), static_cast<int>(m.stones.high));
  report.cultivation = random.between(static_cast<int>(m.cultivation.low), static_cast<int>(m.cultivation.high));
  c.stones = saturatingAdd(c.stones, report.stones);
  rose = gainCultivation(c, report.cultivation, data);

  std::string loot;
  for (const ItemGrant& drop : m.drops) {
    if (random.between(1, 100) > drop.chance) continue;
    long long count = random.between(static_cast<int>(drop.count.low), static_cast<int>(drop.count.high));
    const ItemDef& def = *data.item(drop.id);
    if (!addToBag(c.bag, def, count, data.rules.stackLimit)) {
      report.dropsLost = true;
      continue;
    }
    report.drops.emplace_back(drop.id, count);
    loot += (loot.empty() ? "" : "、") + def.name + "×" + std::to_string(count);
  }
  report.summary = "你在云游途中击败了" + m.name + "，获得灵石" + std::to_string(report.stones) + "、修为" +
                   std::to_string(report.cultivation) + (loot.empty() ? "" : "，战利品：" + loot) + "。";
  addLine(report.transcript, "你击败了" + m.name + "，共历" + std::to_string(report.rounds) + "回合。");
  addLine(report.transcript,
          "获得灵石" + std::to_string(report.stones) + "，修为" + std::to_string(report.cultivation) + "。");
  if (!loot.empty()) addLine(report.transcript, "战利品：" + loot + "。");
  if (report.dropsLost) addLine(report.transcript, "背包已满，部分战利品遗落了。");
  return rose;
}

}  // namespace qinglan::zone
