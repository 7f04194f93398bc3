#include "items/quantity_prompt_rules.h"

#include <array>
#include <utility>

#include "protocol/text.h"

namespace qinglan {
namespace {

struct ModeWord {
  PromptMode mode;
  std::string_view word;
};

constexpr std::array<ModeWord, 6> kModeWords{{{PromptMode::Use, "使用"},
                                              {PromptMode::Sell, "出售"},
                                              {PromptMode::Open, "打开"},
                                              {PromptMode::Buy, "购买"},
                                              {PromptMode::Mastery, "专精"},
                                              {PromptMode::Proficiency, "熟练"}}};

PromptRequest request(std::string type, std::vector<std::string> values) {
  return PromptRequest{std::move(type), std::move(values)};
}

}  // namespace

std::string_view promptModeWord(PromptMode mode) {
  for (const ModeWord& m : kModeWords)
    if (m.mode == mode) return m.word;
  return {};
}

PromptMode promptModeFromWord(std::string_view word) {
  for (const ModeWord& m : kModeWords)
    if (m.word == word) return m.mode;
  return PromptMode::None;
}

long long typedQuantity(std::string_view typed) { return leadingInteger(typed); }

PromptAnswer confirmQuantity(QuantityPromptState& state, std::string_view typed) {
  PromptAnswer answer;
  const long long quantity = typedQuantity(typed);
  if (quantity < 1) {
    answer.notice = PromptNotice{"错误", "数量不能为小于1"};
    return answer;
  }
  const std::string text(typed);
  switch (state.mode) {
    case PromptMode::Use:
    case PromptMode::Sell:
    case PromptMode::Open:
      answer.request = request("物品_使用出售", {std::string(promptModeWord(state.mode)), state.bagSlot, text});
      state.bagSlot = "0";
      state.mode = PromptMode::None;
      break;
    case PromptMode::Buy:
      answer.request = request("物品_购买", {state.shopItemId, text});
      state.bagSlot = "0";
      state.shopItemId.clear();
      break;
    case PromptMode::Mastery:
      if (leadingInteger(state.insight) < quantity) {
        answer.notice = PromptNotice{"专精", "您感悟不足，无法增加专精属性。"};
        break;
      }
      answer.request = request("专精", {state.masteryAttribute, text});
      state.masteryAttribute.clear();
      state.mode = PromptMode::None;
      break;
    case PromptMode::Proficiency:
      answer.request = request("技能_熟练_遗忘", {"熟练", state.skillSlot, text.empty() ? "0" : text});
      state.skillSlot.clear();
      state.mode = PromptMode::None;
      break;
    case PromptMode::None: break;
  }
  return answer;
}

}  // namespace qinglan
