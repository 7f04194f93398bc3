#include "account/character_creation.h"

#include <gtest/gtest.h>

namespace qinglan {
namespace {

TEST(CharacterName, Rule) {
  const std::pair<const char*, bool> cases[] = {
      {"青云子", true},    {"青云子2023", true},      {"Qingyun9", true},
      {"", false},         {"请输入您的道号", false},  // the hint itself
      {"我的道号", false}, {"道号abc", false},        {"青云 子", false},
      {"青云_子", false},  {"青云\r\n子", false},     {"ｑ", true},  // full-width letters are two-byte GBK characters
      {"😀", false},                                                  // no GBK form
      {"한", false},                                                 // Hangul: outside GBK
  };
  for (auto [name, ok] : cases) EXPECT_EQ(isValidCharacterName(name), ok) << name;
}

TEST(CharacterName, HintEmptiesOnFocusOnlyWhenExact) {
  EXPECT_TRUE(nameBoxClearsOnFocus("请输入您的道号"));
  EXPECT_FALSE(nameBoxClearsOnFocus("请输入您的道号 "));
  EXPECT_FALSE(nameBoxClearsOnFocus("青云子"));
}

TEST(GenderBoxes, ActAsOneChoiceAndDefaultToFemale) {
  GenderBoxes boxes;
  EXPECT_EQ(boxes.gender(), "女");  // neither ticked
  boxes.clickMale();
  EXPECT_TRUE(boxes.male);
  EXPECT_FALSE(boxes.female);
  EXPECT_EQ(boxes.gender(), "男");
  boxes.clickFemale();
  EXPECT_TRUE(boxes.female);
  EXPECT_FALSE(boxes.male);
  EXPECT_EQ(boxes.gender(), "女");
  boxes.clickFemale();  // unticking one ticks the other
  EXPECT_TRUE(boxes.male);
  EXPECT_EQ(boxes.gender(), "男");
}

TEST(CreationRequest, AcceptedNameGetsTheQuestion) {
  GenderBoxes boxes;
  boxes.clickMale();
  CreationRequest request = prepareCreation("青云子", boxes);
  EXPECT_TRUE(request.nameAccepted);
  EXPECT_EQ(request.gender, "男");
  EXPECT_EQ(request.confirmText, "当前道号：青云子\r\n当前选择为男修，是否开启修仙之路？");
}

TEST(CreationRequest, RefusedNameAsksNothing) {
  CreationRequest request = prepareCreation("我的道号", GenderBoxes{});
  EXPECT_FALSE(request.nameAccepted);
  EXPECT_TRUE(request.confirmText.empty());
}

TEST(CreationAnswer, OnlyTheExactSuccessTextCreates) {
  EXPECT_TRUE(creationAnswer("角色创建成功").created);
  for (const char* refusal : {"道号已存在", "角色创建成功。", ""}) {
    CreationAnswer answer = creationAnswer(refusal);
    EXPECT_FALSE(answer.created) << refusal;
    EXPECT_EQ(answer.refusal, refusal);
  }
}

}  // namespace
}  // namespace qinglan
