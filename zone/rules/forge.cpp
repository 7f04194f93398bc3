#include "zone/rules/forge.h"

#include "zone/rules/bag.h"

namespace qinglan::zone {
namespace {

std::string lackOfStones(std::string_view what, long long cost, long long held) {
  return "灵石不足，" + std::string(what) + "需要" + std::to_string(cost) + "灵石，你只有" + std::to_string(held) +
         "灵石。";
}

// The treasure in the slot, or the refusal's text.
struct Treasure {
  ItemRecord* record = nullptr;
  const ItemDef* def = nullptr;
  std::string refusal;
};

Treasure treasureAt(Character& c, const GameData& data, std::string_view slotText, std::string_view verb) {
  auto index = bagIndex(slotText);
  // Worn treasures are not in the bag: only bag slots are reached here.
  if (!index || c.bag[static_cast<std::size_t>(*index)].empty()) return {nullptr, nullptr, "背包中没有这件法宝。"};
  ItemRecord& record = c.bag[static_cast<std::size_t>(*index)];
  const ItemDef* def = data.item(record.id);
  if (def == nullptr || def->kindNumber != 2)
    return {nullptr, nullptr, "这件物品不是法宝，无法" + std::string(verb) + "。"};
  return {&record, def, {}};
}

}  // namespace

ActionOutcome refineTreasure(Character& c, const GameData& data, std::string_view slotText, Random& random) {
  Treasure t = treasureAt(c, data, slotText, "精炼");
  if (!t.record) return refusal(kRefineRefusalKind, t.refusal);
  const std::vector<RefineStep>& steps = data.rules.refine;
  if (t.record->level < 0 || t.record->level >= static_cast<int>(steps.size()))
    return refusal(kRefineRefusalKind, t.def->name + "已精炼至最高等级，无法再精炼。");
  const RefineStep& step = steps[static_cast<std::size_t>(t.record->level)];
  if (c.stones < step.stones)
    return refusal(kRefineRefusalKind, lackOfStones("精炼" + t.def->name, step.stones, c.stones));

  c.stones -= step.stones;
  const int roll = random.between(1, 100);
  std::string_view text = kRefineFailed;
  if (roll <= step.success) {
    ++t.record->level;
    text = kRefineSucceeded;
  } else if (roll <= step.success + step.down) {
    if (t.record->level > 0) --t.record->level;
    text = kRefineFell;
  } else if (roll <= step.success + step.down + step.destroy) {
    *t.record = ItemRecord{};
    text = kRefineDestroyed;
  }
  // The forge asks for the bag once its light has played.
  return {std::string(kRefineKind), std::string(text), true, false};
}

ActionOutcome repairTreasure(Character& c, const GameData& data, std::string_view slotText) {
  Treasure t = treasureAt(c, data, slotText, "修理");
  if (!t.record) return refusal(kRepairKind, t.refusal);
  const long long missing = static_cast<long long>(t.def->durability) - t.record->durability;
  if (missing <= 0) return refusal(kRepairKind, t.def->name + "完好无损，无需修理。");
  const long long cost = missing * data.rules.repairStonesPerPoint;
  if (c.stones < cost) return refusal(kRepairKind, lackOfStones("修理" + t.def->name, cost, c.stones));
  c.stones -= cost;
  t.record->durability = t.def->durability;
  ActionOutcome out{std::string(kRepairKind),
                    "修理完成！花费" + std::to_string(cost) + "灵石，" + t.def->name + "耐久恢复至" +
                        std::to_string(t.def->durability) + "/" + std::to_string(t.def->durability) + "。",
                    true, false};
  // A repair is an ordinary notice: nothing on the client asks for the bag.
  out.pushBag = true;
  return out;
}

bool wearTreasures(Character& c, const GameData& data) {
  const int wear = data.rules.battleWear;
  if (wear <= 0) return false;
  bool worn = false;
  for (ItemRecord& slot : c.equipment) {
    if (slot.empty() || slot.durability <= 0) continue;
    slot.durability = slot.durability > wear ? slot.durability - wear : 0;
    worn = true;
  }
  return worn;
}

}  // namespace qinglan::zone
