#include "play_rules.h"

#include <algorithm>
#include <limits>

namespace qinglan::test {
namespace {

using zone::Character;
using zone::GameData;
using zone::ItemRecord;

constexpr long long kMax = std::numeric_limits<long long>::max();

long long add(long long a, long long b) { return a > kMax - b ? kMax : a + b; }
long long times(long long a, long long n) { return n != 0 && a > kMax / n ? kMax : a * n; }

void allow(Allowance& a, int item, long long count) { a.items[item] = add(a.items[item], count); }

template <class Grants>
void allowGrants(Allowance& a, const Grants& grants, long long times_) {
  for (const auto& g : grants) {
    if constexpr (requires { g.count; }) {
      allow(a, g.id, times(g.count.high, times_));
    } else {
      allow(a, g.id, times(g.high, times_));
    }
  }
}

// The most one piece of the item can bring in stones: sold, used or opened.
long long stonesPerPiece(const GameData& data, int id) {
  const zone::ItemDef* def = data.item(id);
  if (def == nullptr) return 0;
  const zone::Rules& rules = data.rules;
  long long most = 0;
  if (auto it = rules.sellPrice.find(id); it != rules.sellPrice.end()) most = std::max(most, it->second);
  if (def->quality >= 0 && static_cast<std::size_t>(def->quality) < rules.sellByQuality.size())
    most = std::max(most, rules.sellByQuality[static_cast<std::size_t>(def->quality)]);
  if (auto it = rules.use.find(id); it != rules.use.end()) most = std::max(most, it->second.stones);
  if (auto it = rules.open.find(id); it != rules.open.end()) most = std::max(most, it->second.stones.high);
  return most;
}

const ItemRecord* bagSlot(const Character& c, const std::string& slot) {
  if (slot.empty() || slot.size() > 2 ||
      !std::all_of(slot.begin(), slot.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return nullptr;
  const int n = std::stoi(slot);
  if (n < 1 || n > zone::kBagSlots) return nullptr;
  const ItemRecord& r = c.bag[static_cast<std::size_t>(n - 1)];
  return r.empty() ? nullptr : &r;
}

}  // namespace

Allowance allowanceFor(const GameData& data, const std::string& type, const std::vector<std::string>& fields,
                       const Character& actor, std::size_t online) {
  Allowance a;
  const auto everyone = static_cast<long long>(std::max<std::size_t>(online, 1));
  if (type == "物品_使用出售" && fields.size() == 3) {
    // At most the whole stack, whatever amount was asked.
    if (const ItemRecord* r = bagSlot(actor, fields[1])) {
      a.stones = times(stonesPerPiece(data, r->id), r->count);
      if (auto it = data.rules.open.find(r->id); it != data.rules.open.end())
        allowGrants(a, it->second.items, r->count);
    }
  } else if (type == "物品_购买" && fields.size() == 2) {
    const std::string& id = fields[0];
    if (!id.empty() && id.size() < 9 &&
        std::all_of(id.begin(), id.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
      const int item = std::stoi(id);
      const long long price = data.shopPrice(item);
      if (price > 0) {
        allow(a, item, actor.stones / price);
        a.boughtItem = item;
        a.price = price;
        a.buyer = actor.id;
      }
    }
  } else if (type == "炼丹") {
    for (const zone::AlchemyRecipe& r : data.economy.alchemy.recipes) allow(a, r.pill, r.count);
  } else if (type == "挖矿游戏") {
    a.stones = data.economy.mine.cap;
  } else if (type == "古墓") {
    for (const zone::TombReward& r : data.town.tombRewards) {
      if (r.itemId == 0)
        a.stones = std::max(a.stones, r.stones.high);
      else
        allow(a, r.itemId, r.count.high);
    }
  } else if (type == "副本_取结果") {
    // A run rewards the team that went: at most everyone online.
    for (const auto& [name, place] : data.world.places) {
      a.stones = std::max(a.stones, times(place.stonesHigh, everyone));
      allowGrants(a, place.items, everyone);
    }
  } else if (type == "挑战BOSS") {
    for (const auto& [name, boss] : data.world.bosses) {
      a.stones = std::max(a.stones, boss.stones);
      allowGrants(a, boss.items, everyone);
    }
  }
  return a;
}

Allowance roundAllowance(const GameData& data, std::size_t online) {
  Allowance a;
  long long perCharacter = data.rules.tickStones.high;
  long long monsterStones = 0;
  for (const zone::Monster& m : data.rules.monsters) {
    monsterStones = std::max(monsterStones, m.stones.high);
    allowGrants(a, m.drops, static_cast<long long>(online));
  }
  a.stones = times(add(perCharacter, monsterStones), static_cast<long long>(online));
  return a;
}

std::vector<std::string> checkRecords(const GameData& data, const Character& c) {
  std::vector<std::string> faults;
  const std::string who = c.name + " (" + std::to_string(c.id) + ")";
  if (c.stones < 0) faults.push_back(who + " holds " + std::to_string(c.stones) + " stones");
  auto check = [&](const ItemRecord& r, const std::string& where) {
    if (r.empty()) {
      if (r.count != 0) faults.push_back(who + ": empty " + where + " counts " + std::to_string(r.count));
      return;
    }
    if (data.item(r.id) == nullptr)
      faults.push_back(who + ": " + where + " holds item " + std::to_string(r.id) + ", which no rule defines");
    if (r.count < 1 || r.count > data.rules.stackLimit)
      faults.push_back(who + ": " + where + " holds " + std::to_string(r.count) + " of item " + std::to_string(r.id));
    if (r.level < 0 || r.durability < 0)
      faults.push_back(who + ": " + where + " has level " + std::to_string(r.level) + ", wear " +
                       std::to_string(r.durability));
  };
  for (std::size_t n = 0; n < c.bag.size(); ++n) check(c.bag[n], "bag slot " + std::to_string(n + 1));
  for (std::size_t n = 0; n < c.equipment.size(); ++n) check(c.equipment[n], "treasure slot " + std::to_string(n));
  for (const ItemRecord& s : c.skills)
    if (s.count < 0) faults.push_back(who + ": a skill's proficiency is " + std::to_string(s.count));
  if (c.contribution < 0) faults.push_back(who + ": contribution " + std::to_string(c.contribution));
  for (long long m : c.masteries)
    if (m < 0) faults.push_back(who + ": a mastery of " + std::to_string(m));
  if (c.insight < 0) faults.push_back(who + ": insight " + std::to_string(c.insight));
  return faults;
}

long long totalStones(const Holdings& h) {
  long long sum = 0;
  for (const auto& [id, c] : h) sum = add(sum, c.stones);
  return sum;
}

std::map<int, long long> totalItems(const Holdings& h) {
  std::map<int, long long> sum;
  for (const auto& [id, c] : h) {
    for (const ItemRecord& r : c.bag)
      if (!r.empty()) sum[r.id] = add(sum[r.id], r.count);
    for (const ItemRecord& r : c.equipment)
      if (!r.empty()) sum[r.id] = add(sum[r.id], r.count);
  }
  return sum;
}

std::vector<std::string> checkStep(const Holdings& before, const Holdings& after, const Allowance& allowed) {
  std::vector<std::string> faults;
  const long long stonesBefore = totalStones(before);
  const long long stonesAfter = totalStones(after);
  if (stonesAfter > add(stonesBefore, allowed.stones))
    faults.push_back("stones of everyone went from " + std::to_string(stonesBefore) + " to " +
                     std::to_string(stonesAfter) + ", the rules allow at most " + std::to_string(allowed.stones) +
                     " more");
  const auto itemsBefore = totalItems(before);
  const auto itemsAfter = totalItems(after);
  for (const auto& [id, count] : itemsAfter) {
    auto was = itemsBefore.find(id);
    const long long grew = count - (was == itemsBefore.end() ? 0 : was->second);
    auto may = allowed.items.find(id);
    const long long allowedGrowth = may == allowed.items.end() ? 0 : may->second;
    if (grew > allowedGrowth)
      faults.push_back("item " + std::to_string(id) + " grew by " + std::to_string(grew) +
                       ", no rule of this step makes more than " + std::to_string(allowedGrowth));
  }
  if (allowed.boughtItem != 0) {
    auto b = before.find(allowed.buyer);
    auto a = after.find(allowed.buyer);
    if (b != before.end() && a != after.end()) {
      const auto was = itemsBefore.contains(allowed.boughtItem) ? itemsBefore.at(allowed.boughtItem) : 0;
      const auto now = itemsAfter.contains(allowed.boughtItem) ? itemsAfter.at(allowed.boughtItem) : 0;
      const long long got = std::max(0LL, now - was);
      if (got > 0 && b->second.stones - a->second.stones < times(got, allowed.price))
        faults.push_back(a->second.name + " received " + std::to_string(got) + " of item " +
                         std::to_string(allowed.boughtItem) + " for " +
                         std::to_string(b->second.stones - a->second.stones) + " stones");
    }
  }
  return faults;
}

}  // namespace qinglan::test
