#pragma once
// The bag window's rules, without widgets: the grid drawn from the bag
// text, the item menu of each kind and what each entry does.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/item_record.h"
#include "items/quantity_prompt_rules.h"

namespace qinglan {

inline constexpr std::string_view kBagLoadingText = "获取中...";

// The grid: one cell per filled slot, in slot order, and the capacity text.
struct BagGrid {
  struct Cell {
    int slot = 0;  // the member number n; the cell's data
    ItemRecord record;
  };
  std::vector<Cell> cells;
  std::string capacity;  // "容量：" + filled + "/80"
};

// Members 1..count of the bag text; empty members (ID "0") get no cell.
// Text that does not parse gives an empty grid.
BagGrid bagGrid(std::string_view bagText);

// The record of slot n in the grid, if it has a cell.
const ItemRecord* bagRecord(const BagGrid& grid, int slot);

enum class BagAction { Use, Sell, Open, Comprehend, Equip };

// "使用", "出售", "打开", "参悟", "装备".
std::string_view bagActionWord(BagAction action);

// The menu of an item of this catalogue kind, top to bottom; empty for a
// kind that has none (unknown item, no catalogue).
std::vector<BagAction> bagMenu(std::string_view definitionKind);

// What choosing an entry does with the selected slot: the prompt's mode,
// or a request sent at once.
struct BagChoice {
  PromptMode promptMode = PromptMode::None;  // open the quantity prompt
  std::optional<PromptRequest> request;      // send at once
};

// 装备 sends 装备法宝 and empties the selected slot; 参悟 sends one at once;
// the others open the prompt in their mode.
BagChoice chooseBagAction(BagAction action, std::string& selectedSlot);

}  // namespace qinglan
