#include "items/forge_rules.h"

#include "protocol/text.h"

namespace qinglan {

std::vector<BagGrid::Cell> forgeTreasures(const BagGrid& bag) {
  std::vector<BagGrid::Cell> treasures;
  for (const BagGrid::Cell& cell : bag.cells)
    if (cell.record.kind == "2") treasures.push_back(cell);
  return treasures;
}

bool forgeSlotFilled(std::string_view forgeSlot) { return leadingInteger(forgeSlot) > 0; }

std::string refineQuestion(std::string_view treasureName) {
  return "您将精炼：" + std::string(treasureName) + "\n失败法宝有几率消失是否继续？";
}

std::string repairQuestion(std::string_view treasureName) {
  return "您将修理：" + std::string(treasureName) + "\n是否继续？";
}

PromptRequest forgeRequest(ForgeAction action, std::string_view forgeSlot) {
  return PromptRequest{"法宝_强化_修理", {action == ForgeAction::Refine ? "强化" : "修理", std::string(forgeSlot)}};
}

}  // namespace qinglan
