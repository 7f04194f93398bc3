// The two bosses: one shared health each, kept in the database, worn down
// by every player who challenges them; when one falls its rewards are
// shared out by damage and it returns after a while.

#include <algorithm>

#include "zone/game/world.h"
#include "zone/game/world_messages.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/character_rules.h"

namespace qinglan::zone {
namespace {

constexpr std::string_view kBossKind = "BOSS";

long long share(long long total, long long part, long long whole) {
  if (whole <= 0) return 0;
  return static_cast<long long>(static_cast<__int128>(total) * part / whole);
}

}  // namespace

BossRow World::bossNow(const BossRule& rule) {
  auto row = worldStore_.boss(rule.name);
  if (!row || (row->health <= 0 && row->respawnAt <= now())) {
    // First seen, or back after its time away: whole again.
    BossRow fresh{rule.health, 0};
    if (!worldStore_.setBoss(rule.name, fresh)) log_.line("error: could not store the boss " + rule.name);
    return fresh;
  }
  // A smaller maximum in the data caps what is left.
  row->health = std::min(row->health, rule.health);
  return *row;
}

void World::bossHealth(std::uint64_t to, const Character& c, const std::string& name, WorldReply& out) {
  const BossRule* rule = data_.world.boss(name);
  if (!rule) return out.push_back({to, miscMessage(kBossKind, "此地并无BOSS。")});
  watch(c.id, name);
  const BossRow row = bossNow(*rule);
  out.push_back({to, bossHealthMessage(rule->health, row.health)});
}

void World::watch(std::int64_t characterId, const std::string& boss) {
  stopWatching(characterId);
  watching_[characterId] = boss;
  watchers_[boss].insert(characterId);
}

void World::stopWatching(std::int64_t characterId) {
  auto it = watching_.find(characterId);
  if (it == watching_.end()) return;
  if (auto set = watchers_.find(it->second); set != watchers_.end()) set->second.erase(characterId);
  watching_.erase(it);
}

void World::showBossToWatchers(const BossRule& rule, const BossRow& row, WorldReply& out) {
  auto watchers = watchers_.find(rule.name);
  if (watchers == watchers_.end()) return;
  const std::string bar = bossHealthMessage(rule.health, row.health);
  for (std::int64_t id : watchers->second)
    if (auto p = players_.online(id)) out.push_back({p->connection, bar});
}

void World::challengeBoss(std::uint64_t to, Character& c, const std::string& name, WorldReply& out) {
  const BossRule* rule = data_.world.boss(name);
  if (!rule) return out.push_back({to, miscMessage(kBossKind, "此地并无BOSS。")});
  if (auto held = heldBy(c.id))
    return out.push_back({to, miscMessage(kBossKind, "道友正忙于" + *held + "，请空闲后再试。")});
  watch(c.id, name);
  BossRow row = bossNow(*rule);
  const std::int64_t t = now();
  if (row.health <= 0) {
    const std::int64_t minutes = std::max<std::int64_t>(1, (row.respawnAt - t + 59) / 60);
    return out.push_back(
        {to, miscMessage(kBossKind, "【" + name + "】已被击退，约" + std::to_string(minutes) + "分钟后重现。")});
  }
  const auto key = std::make_pair(c.id, name);
  if (auto last = lastHit_.find(key); last != lastHit_.end() && t < last->second + rule->cooldownSeconds) {
    const std::int64_t wait = last->second + rule->cooldownSeconds - t;
    return out.push_back({to, miscMessage(kBossKind, "气力未复，还需" + std::to_string(wait) + "息方可再战。")});
  }

  const Attributes a = attributesOf(c, data_);
  const long long strike = share(a.martial + a.magic, rule->damagePercent, 100) - rule->defence;
  const long long damage = std::max<long long>(1, share(std::max<long long>(1, strike), random_.between(90, 110), 100));
  const long long dealt = std::min(damage, row.health);
  row.health -= dealt;
  lastHit_[key] = t;

  if (row.health > 0) {
    Database::Transaction tx(worldStore_.database());
    if (!tx.active() || !worldStore_.setBoss(name, row) || !worldStore_.addDamage(name, c.id, c.accountId, dealt) ||
        !tx.commit()) {
      log_.line("error: could not store a hit on the boss " + name);
      return out.push_back({to, miscMessage(kBossKind, "天地异变，此击未能奏效，请稍后再试。")});
    }
    // The bar first: the notice's box holds back what comes after it.
    showBossToWatchers(*rule, row, out);
    out.push_back({to, miscMessage(kBossKind, "你对【" + name + "】造成了" + std::to_string(dealt) + "点伤害。")});
    return;
  }
  // The last blow: it counts with the tally before the rewards are shared.
  std::vector<DamageRow> tally = worldStore_.damage(name);
  auto mine = std::find_if(tally.begin(), tally.end(), [&](const DamageRow& r) { return r.characterId == c.id; });
  if (mine == tally.end()) {
    tally.push_back({c.id, c.accountId, dealt});
  } else {
    mine->damage += dealt;
  }
  const WorldOut blow{to, miscMessage(kBossKind,
                                      "你对【" + name + "】造成了" + std::to_string(dealt) + "点伤害，一击定乾坤！")};
  if (!bossFalls(*rule, std::move(tally), blow, out))
    out.push_back({to, miscMessage(kBossKind, "天地异变，此击未能奏效，请稍后再试。")});
}

bool World::bossFalls(const BossRule& rule, std::vector<DamageRow> tally, const WorldOut& blow, WorldReply& out) {
  long long total = 0;
  for (const DamageRow& r : tally) total += r.damage;

  struct Winner {
    std::optional<OnlinePlayer> player;  // nothing: rewarded in the database only
    Character copy;
    long long damage = 0;
    Gain gain;
    Settled settled;
  };
  std::vector<Winner> winners;
  for (const DamageRow& r : tally) {
    Winner w;
    w.player = players_.online(r.characterId);
    if (w.player) {
      w.copy = *w.player->character;
    } else if (auto stored = store_.loadCharacter(r.accountId); stored && stored->id == r.characterId) {
      w.copy = std::move(*stored);
    } else {
      continue;  // the character is gone
    }
    w.damage = r.damage;
    w.gain = rollItems(rule.items);
    w.gain.stones = share(rule.stones, r.damage, total);
    w.gain.cultivation = share(rule.cultivation, r.damage, total);
    w.settled = settle(w.copy, w.gain);
    winners.push_back(std::move(w));
  }
  std::vector<const Character*> copies;
  for (const Winner& w : winners) copies.push_back(&w.copy);
  const BossRow fallen{0, now() + rule.respawnSeconds};
  const bool stored = commit(copies, cause::kReward, [&] {
    return worldStore_.setBoss(rule.name, fallen) && worldStore_.clearDamage(rule.name);
  });
  if (!stored) {
    log_.line("error: could not store the fall of the boss " + rule.name);
    return false;
  }
  showBossToWatchers(rule, fallen, out);
  out.push_back(blow);
  for (Winner& w : winners) {
    if (!w.player) continue;
    *w.player->character = std::move(w.copy);
    const Character& who = *w.player->character;
    const std::uint64_t to = w.player->connection;
    const long long permille = share(1000, w.damage, total);
    out.push_back(
        {to, miscMessage(kBossKind, "【" + rule.name + "】伏诛！道友造成" + std::to_string(w.damage) + "点伤害（占" +
                                        std::to_string(permille / 10) + "." + std::to_string(permille % 10) +
                                        "%），获得" + gainText(w.gain, w.settled) + "。")});
    if (w.settled.itemsAdded) out.push_back({to, bagMessage(who)});
    if (w.settled.realmRose) out.push_back({to, textMessage("渡劫", tribulationText(who, data_))});
  }
  return true;
}

}  // namespace qinglan::zone
