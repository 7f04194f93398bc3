// The quantity prompt's confirmation for each of its six modes: what is
// sent (the text exactly as typed), what is refused, and what each mode
// clears of the shared state.

#include "items/quantity_prompt_rules.h"

#include <gtest/gtest.h>

namespace qinglan {
namespace {

QuantityPromptState stateWith(PromptMode mode) {
  QuantityPromptState s;
  s.mode = mode;
  s.bagSlot = "7";
  s.shopItemId = "10002";
  s.masteryAttribute = "武学";
  s.skillSlot = "技能二";
  s.insight = "5";
  return s;
}

TEST(QuantityPromptRules, ModeWordsRoundTrip) {
  for (PromptMode mode : {PromptMode::Use, PromptMode::Sell, PromptMode::Open, PromptMode::Buy, PromptMode::Mastery,
                          PromptMode::Proficiency})
    EXPECT_EQ(promptModeFromWord(promptModeWord(mode)), mode);
  EXPECT_EQ(promptModeWord(PromptMode::None), "");
  EXPECT_EQ(promptModeFromWord("装备"), PromptMode::None);
  EXPECT_EQ(promptModeFromWord(""), PromptMode::None);
}

TEST(QuantityPromptRules, EachModeSendsTheTextAsTypedAndClearsItsTarget) {
  struct Case {
    PromptMode mode;
    const char* typed;
    const char* type;
    std::vector<std::string> values;
    // The state afterwards.
    PromptMode mode_after;
    const char* bagSlot;
    const char* shopItem;
    const char* attribute;
    const char* skillSlot;
  };
  const Case cases[] = {
      {PromptMode::Use, "2", "物品_使用出售", {"使用", "7", "2"}, PromptMode::None, "0", "10002", "武学", "技能二"},
      {PromptMode::Sell,
       "3abc",
       "物品_使用出售",
       {"出售", "7", "3abc"},
       PromptMode::None,
       "0",
       "10002",
       "武学",
       "技能二"},
      {PromptMode::Open, "1", "物品_使用出售", {"打开", "7", "1"}, PromptMode::None, "0", "10002", "武学", "技能二"},
      {PromptMode::Buy, "12", "物品_购买", {"10002", "12"}, PromptMode::Buy, "0", "", "武学", "技能二"},
      {PromptMode::Mastery, "5", "专精", {"武学", "5"}, PromptMode::None, "7", "10002", "", "技能二"},
      {PromptMode::Proficiency,
       "40",
       "技能_熟练_遗忘",
       {"熟练", "技能二", "40"},
       PromptMode::None,
       "7",
       "10002",
       "武学",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(promptModeWord(c.mode)) + " " + c.typed);
    QuantityPromptState state = stateWith(c.mode);
    const PromptAnswer answer = confirmQuantity(state, c.typed);
    EXPECT_FALSE(answer.notice);
    ASSERT_TRUE(answer.request);
    EXPECT_EQ(answer.request->type, c.type);
    EXPECT_EQ(answer.request->values, c.values);
    EXPECT_EQ(state.mode, c.mode_after);
    EXPECT_EQ(state.bagSlot, c.bagSlot);
    EXPECT_EQ(state.shopItemId, c.shopItem);
    EXPECT_EQ(state.masteryAttribute, c.attribute);
    EXPECT_EQ(state.skillSlot, c.skillSlot);
  }
}

TEST(QuantityPromptRules, RefusalsSendNothingAndKeepTheTargets) {
  struct Case {
    PromptMode mode;
    const char* typed;
    const char* insight;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {PromptMode::Sell, "0", "5", "错误", "数量不能为小于1"},
      {PromptMode::Sell, "", "5", "错误", "数量不能为小于1"},
      {PromptMode::Use, "abc", "5", "错误", "数量不能为小于1"},
      {PromptMode::Use, "-3", "5", "错误", "数量不能为小于1"},
      {PromptMode::Buy, "0", "5", "错误", "数量不能为小于1"},
      {PromptMode::Proficiency, "", "5", "错误", "数量不能为小于1"},
      {PromptMode::Mastery, "6", "5", "专精", "您感悟不足，无法增加专精属性。"},
      {PromptMode::Mastery, "1", "many", "专精", "您感悟不足，无法增加专精属性。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(promptModeWord(c.mode)) + " " + c.typed);
    QuantityPromptState state = stateWith(c.mode);
    state.insight = c.insight;
    const QuantityPromptState before = state;
    const PromptAnswer answer = confirmQuantity(state, c.typed);
    EXPECT_FALSE(answer.request);
    ASSERT_TRUE(answer.notice);
    EXPECT_EQ(answer.notice->title, c.title);
    EXPECT_EQ(answer.notice->text, c.text);
    EXPECT_EQ(state.mode, before.mode);
    EXPECT_EQ(state.bagSlot, before.bagSlot);
    EXPECT_EQ(state.masteryAttribute, before.masteryAttribute);
  }
}

TEST(QuantityPromptRules, WithoutAModeNothingHappens) {
  QuantityPromptState state = stateWith(PromptMode::None);
  const PromptAnswer answer = confirmQuantity(state, "3");
  EXPECT_FALSE(answer.request);
  EXPECT_FALSE(answer.notice);
  EXPECT_EQ(state.bagSlot, "7");
}

}  // namespace
}  // namespace qinglan
