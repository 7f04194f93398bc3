#include "items/bag_rules.h"

#include "protocol/json_document.h"

namespace qinglan {

BagGrid bagGrid(std::string_view bagText) {
  BagGrid grid;
  JsonDocument doc;
  if (doc.parse(bagText)) {
    const std::vector<ItemRecord> records = readSlotContainer(doc);
    for (std::size_t i = 0; i < records.size(); ++i) {
      // A member without an ID holds nothing to show either.
      if (records[i].isEmpty()) continue;
      grid.cells.push_back({static_cast<int>(i) + 1, records[i]});
    }
  }
  grid.capacity = "容量：" + std::to_string(grid.cells.size()) + "/80";
  return grid;
}

const ItemRecord* bagRecord(const BagGrid& grid, int slot) {
  for (const BagGrid::Cell& cell : grid.cells)
    if (cell.slot == slot) return &cell.record;
  return nullptr;
}

std::string_view bagActionWord(BagAction action) {
  switch (action) {
    case BagAction::Use: return "使用";
    case BagAction::Sell: return "出售";
    case BagAction::Open: return "打开";
    case BagAction::Comprehend: return "参悟";
    case BagAction::Equip: return "装备";
  }
  return {};
}

std::vector<BagAction> bagMenu(std::string_view kind) {
  using A = BagAction;
  if (kind == "1") return {A::Use, A::Sell};
  if (kind == "2") return {A::Equip, A::Sell};
  if (kind == "3") return {A::Sell};
  if (kind == "4") return {A::Comprehend, A::Sell};
  if (kind == "5" || kind == "6") return {A::Open, A::Sell};
  return {};
}

BagChoice chooseBagAction(BagAction action, std::string& selectedSlot) {
  BagChoice choice;
  switch (action) {
    case BagAction::Use: choice.promptMode = PromptMode::Use; break;
    case BagAction::Sell: choice.promptMode = PromptMode::Sell; break;
    case BagAction::Open: choice.promptMode = PromptMode::Open; break;
    case BagAction::Comprehend: choice.request = PromptRequest{"物品_使用出售", {"参悟", selectedSlot, "1"}}; break;
    case BagAction::Equip:
      choice.request = PromptRequest{"装备法宝", {selectedSlot}};
      selectedSlot.clear();
      break;
  }
  return choice;
}

}  // namespace qinglan
