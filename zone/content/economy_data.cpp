#include "zone/content/economy_data.h"

#include <optional>
#include <set>

#include "protocol/text.h"

namespace qinglan::zone {
namespace {

std::optional<long long> wholeNumber(const JsonDocument& doc, const std::string& path) {
  if (!doc.has(path)) return std::nullopt;
  const std::string value = doc.text(path);
  if (!isDecimalDigits(value) || value.size() > 12) return std::nullopt;
  return leadingInteger(value);
}

std::optional<int> bagItem(const GameData& data, const std::string& text) {
  if (!isDecimalDigits(text) || text.size() > 9) return std::nullopt;
  const ItemDef* def = data.item(static_cast<int>(leadingInteger(text)));
  if (def == nullptr || def->kindNumber == 0) return std::nullopt;
  return def->id;
}

}  // namespace

std::string loadEconomy(const JsonDocument& doc, GameData& data) {
  EconomyRules rules;
  for (int i = 0; i < doc.memberCount("交易/不可交易物品"); ++i) {
    auto id = bagItem(data, doc.text("交易/不可交易物品/" + std::to_string(i)));
    if (!id) return "交易/不可交易物品: not an item of the catalogue that fits in the bag";
    rules.trade.excludedItems.insert(*id);
  }
  for (int i = 0; i < doc.memberCount("交易/不可交易类型"); ++i) {
    auto kind = wholeNumber(doc, "交易/不可交易类型/" + std::to_string(i));
    if (!kind || *kind < 1 || *kind > 6) return "交易/不可交易类型: kinds are 1 to 6";
    rules.trade.excludedKinds.insert(static_cast<int>(*kind));
  }
  if (doc.has("交易/凭证")) {
    auto voucher = bagItem(data, doc.text("交易/凭证"));
    if (!voucher) return "交易/凭证: not an item of the catalogue that fits in the bag";
    rules.trade.voucher = *voucher;
  }

  for (int i = 0; i < doc.memberCount("炼丹/配方"); ++i) {
    const std::string at = "炼丹/配方/" + std::to_string(i);
    AlchemyRecipe recipe;
    for (const std::string& name : doc.memberNames(at + "/材料")) {
      auto id = bagItem(data, name);
      auto amount = wholeNumber(doc, at + "/材料/" + name);
      if (!id || !amount || *amount < 1 || *amount > data.rules.stackLimit)
        return at + "/材料: bag items with an amount from 1 to the stack limit";
      recipe.materials[*id] = *amount;
    }
    if (recipe.materials.empty()) return at + "/材料: at least one material";
    auto pill = bagItem(data, doc.text(at + "/丹药"));
    auto count = wholeNumber(doc, at + "/数量");
    auto success = wholeNumber(doc, at + "/成功");
    if (!pill) return at + "/丹药: not an item of the catalogue that fits in the bag";
    if (!count || *count < 1 || *count > data.rules.stackLimit) return at + "/数量: from 1 to the stack limit";
    if (!success || *success > 100) return at + "/成功: a percent from 0 to 100";
    recipe.pill = *pill;
    recipe.count = *count;
    recipe.success = static_cast<int>(*success);
    rules.alchemy.recipes.push_back(std::move(recipe));
  }
  auto loss = wholeNumber(doc, "炼丹/未知配方损耗");
  if (!loss || *loss > 100) return "炼丹/未知配方损耗: a percent from 0 to 100";
  rules.alchemy.unknownLossPercent = static_cast<int>(*loss);

  rules.mine.weekday = doc.text("挖矿/星期");
  static const std::set<std::string> kWeekdays{"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
  if (!kWeekdays.contains(rules.mine.weekday)) return "挖矿/星期: 星期一 to 星期日";
  auto cap = wholeNumber(doc, "挖矿/上限");
  if (!cap || *cap < 1 || *cap > 1000000) return "挖矿/上限: from 1 to 1000000";
  rules.mine.cap = *cap;

  data.economy = std::move(rules);
  return {};
}

long long salePrice(const ItemDef& def, const Rules& rules) {
  auto it = rules.sellPrice.find(def.id);
  if (it != rules.sellPrice.end()) return it->second;
  return rules.sellByQuality[static_cast<std::size_t>(def.quality)];
}

}  // namespace qinglan::zone
