#pragma once
// The forge's rules without a window: which bag slots its list shows, the
// empty-slot check, the questions before refining and repairing, and the
// request each sends.

#include <string>
#include <string_view>
#include <vector>

#include "items/bag_rules.h"
#include "items/quantity_prompt_rules.h"

namespace qinglan {

inline constexpr std::string_view kForgeBackdrop = "法宝_背景";
inline constexpr int kForgeCloudLevel = 100;
inline constexpr std::string_view kSmithLine =
    "如果你有不错的法宝，不妨来我这儿试试法宝强化，绝对物超所值。\n\n注意，别忘了定期维修法宝哦~";

inline constexpr std::string_view kRefineTitle = "精炼";
inline constexpr std::string_view kRepairTitle = "修理";
inline constexpr std::string_view kOutcomeTitle = "强化";
inline constexpr std::string_view kForgeEmptySlot = "请放入正确的法宝。";
inline constexpr std::string_view kForgeQuestionButtons = "确定&&取消";
inline constexpr std::string_view kForgeNoticeButton = "确认";
// The one outcome that takes the treasure out of the forge slot.
inline constexpr std::string_view kTreasureDestroyed = "强化失败，法宝损毁消失。";

// With no answer to a refinement, the window is free again after this.
inline constexpr int kForgeWatchdogMs = 3000;

// The treasure list: the filled slots whose record (not the catalogue)
// says kind "2", in slot order.
std::vector<BagGrid::Cell> forgeTreasures(const BagGrid& bag);

// The forge slot holds a slot number above 0; empty text counts as 0.
bool forgeSlotFilled(std::string_view forgeSlot);

// "您将精炼：" + name, then "失败法宝有几率消失是否继续？" on a line of its own.
std::string refineQuestion(std::string_view treasureName);
// "您将修理：" + name, then "是否继续？".
std::string repairQuestion(std::string_view treasureName);

enum class ForgeAction { Refine, Repair };
// 法宝_强化_修理 with 类型 "强化" or "修理" and the forge slot as 背包ID.
PromptRequest forgeRequest(ForgeAction action, std::string_view forgeSlot);

}  // namespace qinglan
