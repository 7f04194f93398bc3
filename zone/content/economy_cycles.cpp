#include "zone/content/economy_cycles.h"

#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "zone/content/economy_data.h"

namespace qinglan::zone {
namespace {

// Expected values are compared with a little room for rounding.
constexpr double kRoom = 1e-6;
// Worths settle in a few passes unless a box yields itself again.
constexpr int kMostPasses = 1000;

double mean(const Range& r) { return (static_cast<double>(r.low) + static_cast<double>(r.high)) / 2.0; }

std::string amount(double value) {
  const double rounded = std::round(value * 10.0) / 10.0;
  std::string text = std::to_string(rounded);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string named(const GameData& data, int id) {
  const ItemDef* def = data.item(id);
  return (def != nullptr ? def->name : std::string("?")) + " (" + std::to_string(id) + ")";
}

// The most stones one item turns into without buying anything else, and
// how.
struct Worth {
  double stones = 0;
  std::string how;
};

class Worths {
 public:
  explicit Worths(const GameData& data) : data_(data) {
    for (const auto& [id, def] : data.items) {
      if (def.kindNumber == 0) continue;
      Worth& w = worth_[id];
      if (const long long price = salePrice(def, data.rules); price > 0)
        w = {static_cast<double>(price), "sold for " + std::to_string(price) + " (rules.json 出售)"};
      auto use = data.rules.use.find(id);
      if (use != data.rules.use.end() && use->second.stones > static_cast<long long>(w.stones))
        w = {static_cast<double>(use->second.stones),
             "used for " + std::to_string(use->second.stones) + " stones (rules.json 使用)"};
    }
  }

  // False when the worths do not settle: a box yields itself, or boxes
  // yield each other, at least once for every one opened.
  bool settle(std::string& cycle) {
    for (int pass = 0; pass < kMostPasses; ++pass) {
      growing_.clear();
      for (const auto& [box, rule] : data_.rules.open) {
        double stones = mean(rule.stones);
        for (const ItemGrant& g : rule.items) stones += g.chance / 100.0 * mean(g.count) * of(g.id);
        if (stones > of(box) * (1 + kRoom) + kRoom) {
          worth_[box] = {stones, "opened for " + amount(stones) + " stones' worth on average (rules.json 打开)"};
          growing_.push_back(box);
        }
      }
      if (growing_.empty()) return true;
    }
    for (int box : growing_) {
      if (auto path = pathBack(box)) {
        cycle = "items from nothing: opening " + *path + " gives it back at least once on average (rules.json 打开)";
        return false;
      }
    }
    cycle = "items from nothing: the boxes' worths never settle (rules.json 打开)";
    return false;
  }

  double of(int id) const {
    auto it = worth_.find(id);
    return it == worth_.end() ? 0 : it->second.stones;
  }
  const std::string& how(int id) const { return worth_.at(id).how; }

 private:
  // "A (1) → B (2) → A (1)" when opening `box` leads back to it.
  std::optional<std::string> pathBack(int box) const {
    std::map<int, int> cameFrom;
    std::vector<int> frontier{box};
    while (!frontier.empty()) {
      std::vector<int> next;
      for (int at : frontier) {
        auto rule = data_.rules.open.find(at);
        if (rule == data_.rules.open.end()) continue;
        for (const ItemGrant& g : rule->second.items) {
          if (g.id == box) {
            std::string path = named(data_, box);
            for (int step = at; step != box; step = cameFrom.at(step)) path = named(data_, step) + " → " + path;
            return named(data_, box) + " → " + path;
          }
          if (cameFrom.emplace(g.id, at).second) next.push_back(g.id);
        }
      }
      frontier = std::move(next);
    }
    return std::nullopt;
  }

  const GameData& data_;
  std::map<int, Worth> worth_;
  std::vector<int> growing_;
};

}  // namespace

std::optional<std::string> findValueCycle(const GameData& data) {
  Worths worths(data);
  std::string cycle;
  if (!worths.settle(cycle)) return cycle;

  for (const auto& [id, price] : data.shop) {
    if (worths.of(id) <= static_cast<double>(price) + kRoom) continue;
    return "stones from nothing: " + named(data, id) + " costs " + std::to_string(price) + " in shop.json and is " +
           worths.how(id);
  }

  for (const AlchemyRecipe& recipe : data.economy.alchemy.recipes) {
    const double made = static_cast<double>(recipe.count) * recipe.success / 100.0;
    auto self = recipe.materials.find(recipe.pill);
    if (self != recipe.materials.end() && made > static_cast<double>(self->second) + kRoom)
      return "items from nothing: the recipe of " + named(data, recipe.pill) +
             " gives more of it than it takes (economy.json 炼丹)";
    double cost = 0;
    bool bought = true;
    for (const auto& [material, count] : recipe.materials) {
      const long long price = data.shopPrice(material);
      if (price < 0) {
        bought = false;
        break;
      }
      cost += static_cast<double>(price) * static_cast<double>(count);
    }
    const double yield = made * worths.of(recipe.pill);
    if (bought && yield > cost + kRoom)
      return "stones from nothing: the recipe of " + named(data, recipe.pill) + " takes materials that cost " +
             amount(cost) + " in shop.json and yields " + amount(yield) + " on average, its pill " +
             worths.how(recipe.pill) + " (economy.json 炼丹)";
  }
  return std::nullopt;
}

}  // namespace qinglan::zone
