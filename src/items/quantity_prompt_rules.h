#pragma once
// The quantity prompt's rules, without widgets: the six words it acts on,
// the values the windows that open it leave for it (bag slot, the shop's
// item, the skills window's attribute, slot and insight), and what a
// confirmation sends. One state for the whole client, UI thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qinglan {

// The word the prompt acts on; it is also the confirm button's caption.
enum class PromptMode { None, Use, Sell, Open, Buy, Mastery, Proficiency };

// "使用", "出售", "打开", "购买", "专精", "熟练"; empty for None.
std::string_view promptModeWord(PromptMode mode);
// The mode of one of the six words; None for anything else.
PromptMode promptModeFromWord(std::string_view word);

struct QuantityPromptState {
  PromptMode mode = PromptMode::None;
  // The bag window's selected slot: the target of 使用, 出售, 打开 (and of
  // 装备 and 参悟, which need no prompt).
  std::string bagSlot;
  // The shop's chosen item ID (mode 购买).
  std::string shopItemId;
  // The skills window's choices: the attribute to raise (mode 专精: 体质,
  // 武学, 道法 or 身法), the slot to train (mode 熟练: 技能一, 技能二 or
  // 技能三) and the 感悟 held as last shown (its whole-number value bounds
  // 专精).
  std::string masteryAttribute;
  std::string skillSlot;
  std::string insight;
};

// The quantity typed: its leading whole number, 0 when it does not start
// with one.
long long typedQuantity(std::string_view typed);

struct PromptNotice {
  std::string title;
  std::string text;
};

struct PromptRequest {
  std::string type;
  std::vector<std::string> values;  // in the request table's field order
};

// What one confirmation does: at most one InfoBox and at most one request.
// The prompt closes afterwards in every case.
struct PromptAnswer {
  std::optional<PromptNotice> notice;
  std::optional<PromptRequest> request;
};

// Confirm with the edit box's text. The request carries the text exactly as
// typed, not its number; sending clears what the mode used.
PromptAnswer confirmQuantity(QuantityPromptState& state, std::string_view typed);

}  // namespace qinglan
