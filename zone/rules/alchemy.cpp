#include "zone/rules/alchemy.h"

#include <map>

#include "protocol/json_document.h"
#include "protocol/text.h"
#include "zone/rules/bag.h"

namespace qinglan::zone {
namespace {

constexpr int kMaxFurnacePlaces = 20;

long long held(const Bag& bag, int id) {
  long long n = 0;
  for (const ItemRecord& slot : bag)
    if (slot.id == id) n += slot.count;
  return n;
}

// Takes the amount from the bag's stacks of the item, last slots first.
void take(Bag& bag, int id, long long amount) {
  for (auto slot = bag.rbegin(); slot != bag.rend() && amount > 0; ++slot) {
    if (slot->id != id) continue;
    const long long part = std::min(amount, slot->count);
    takeFromSlot(*slot, part);
    amount -= part;
  }
}

std::string listed(const std::map<int, long long>& mixture, const GameData& data) {
  std::string text;
  for (const auto& [id, amount] : mixture) {
    if (!text.empty()) text += "、";
    text += data.item(id)->name + "×" + std::to_string(amount);
  }
  return text;
}

}  // namespace

ActionOutcome smelt(Character& c, const GameData& data, std::string_view materialsText, Random& random) {
  if (materialsText.empty()) return refusal(kAlchemyKind, "丹炉中还没有放入材料。");
  JsonDocument doc;
  if (!doc.parse(materialsText) || !doc.isArray() || doc.memberCount() > kMaxFurnacePlaces)
    return refusal(kAlchemyKind, "丹炉中的材料有误。");
  std::map<int, long long> mixture;
  for (int i = 0; i < doc.memberCount(); ++i) {
    const std::string at = std::to_string(i);
    const std::string id = doc.text(at + "/ID");
    const std::string count = doc.text(at + "/数量");
    if (!isDecimalDigits(id) || id.size() > 9 || !isDecimalDigits(count) || count.size() > 9)
      return refusal(kAlchemyKind, "丹炉中的材料有误。");
    const ItemDef* def = data.item(static_cast<int>(leadingInteger(id)));
    const long long amount = leadingInteger(count);
    if (def == nullptr || def->kindNumber == 0 || amount < 1) return refusal(kAlchemyKind, "丹炉中的材料有误。");
    mixture[def->id] += amount;
  }
  if (mixture.empty()) return refusal(kAlchemyKind, "丹炉中还没有放入材料。");
  for (const auto& [id, amount] : mixture)
    if (held(c.bag, id) < amount) return refusal(kAlchemyKind, data.item(id)->name + "不足，无法炼丹。");

  const AlchemyRecipe* recipe = nullptr;
  for (const AlchemyRecipe& r : data.economy.alchemy.recipes)
    if (r.materials == mixture) recipe = &r;

  Character after = c;
  if (recipe == nullptr) {
    const int loss = data.economy.alchemy.unknownLossPercent;
    for (const auto& [id, amount] : mixture) take(after.bag, id, (amount * loss + 99) / 100);
    c = std::move(after);
    return {std::string(kAlchemyKind), "炉中药性相冲，炼丹失败，损耗了部分材料。", true, false};
  }
  for (const auto& [id, amount] : mixture) take(after.bag, id, amount);
  const ItemDef& pill = *data.item(recipe->pill);
  if (random.between(1, 100) > recipe->success) {
    c = std::move(after);
    return {std::string(kAlchemyKind), "炉火失控，" + listed(mixture, data) + "化为灰烬，炼丹失败。", true, false};
  }
  if (!addToBag(after.bag, pill, recipe->count, data.rules.stackLimit))
    return refusal(kAlchemyKind, "背包已满，无法收取丹药。");
  c = std::move(after);
  return {std::string(kAlchemyKind), "丹成！获得" + pill.name + "×" + std::to_string(recipe->count) + "。", true,
          false};
}

}  // namespace qinglan::zone
