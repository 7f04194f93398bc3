// The arena's, the duel's, the broker's and the residence's rules, and how
// an invitation is answered.

#include <gtest/gtest.h>

#include "protocol/clock.h"
#include "social/meeting_rules.h"
#include "ui/info_box.h"

namespace qinglan {
namespace {

TEST(ResidenceRules, TheHourOnTheClockPicksDayOrNight) {
  struct Case {
    DateTime at;
    bool night;
  };
  const Case cases[] = {{{2024, 3, 15, 21, 59, 59}, false}, {{2024, 3, 15, 22, 0, 0}, true},
                        {{2024, 3, 16, 6, 59, 59}, true},   {{2024, 3, 16, 7, 0, 0}, false},
                        {{2024, 3, 16, 0, 0, 0}, true},     {{2024, 3, 16, 12, 0, 0}, false}};
  for (const Case& c : cases) {
    const ResidenceView view = residenceView(c.at.hour);
    SCOPED_TRACE(std::to_string(c.at.hour) + ":" + std::to_string(c.at.minute));
    EXPECT_EQ(view.night, c.night);
    EXPECT_EQ(view.dialogue, c.night ? "夜深静，良辰时。" : "仙路漫漫，怎可怠慢。");
    EXPECT_EQ(view.backdrop, c.night ? "仙府_夜_背景" : "仙府_背景");
    EXPECT_EQ(view.cloudLevel, c.night ? 100 : 150);
  }
}

TEST(ArenaRules, TheRankingReadsFivePlacesAndEmptyOnesStay) {
  const auto names = arenaNames(R"({"榜一":"青云子","榜二":"紫霞仙子","榜三":"","榜四":"赤霄","榜五":"玄冥"})");
  EXPECT_EQ(names[0], "青云子");
  EXPECT_EQ(names[2], "");
  EXPECT_EQ(names[4], "玄冥");
  EXPECT_EQ(placeQuestion(names[2]), "请确认您要挑战：") << "an empty holder is still asked about";
  for (const char* bad : {"", "not json", "[1,2]", R"({"榜一":)"}) {
    const auto none = arenaNames(bad);
    for (const auto& n : none) EXPECT_EQ(n, "") << bad;
  }
}

TEST(DuelRules, AnEmptyOrHintOnlyNameIsNoName) {
  EXPECT_FALSE(typedName(""));
  EXPECT_FALSE(typedName("请输入对方道号"));
  EXPECT_EQ(typedName("紫霞仙子"), "紫霞仙子");
  EXPECT_EQ(typedName(" 请输入对方道号"), " 请输入对方道号") << "only exactly the hint counts";
  EXPECT_EQ(duelQuestion("紫霞仙子"), "您将挑战：紫霞仙子。该操作将直接消耗一张战术，是否继续？");
}

TEST(InvitationRules, OnlyTheFirstButtonAgrees) {
  EXPECT_EQ(invitationAnswer(0), "同意");
  EXPECT_EQ(invitationAnswer(1), "不同意");
  EXPECT_EQ(invitationAnswer(kInfoBoxSuppressed), "不同意") << "a suppressed box refuses";
  EXPECT_EQ(invitationAnswer(3), "不同意") << "a closed window's refusal";
  EXPECT_EQ(kProposal.buttons, "同意&&我还没想好");
  EXPECT_EQ(kDualInvitation.buttons, "同意&&拒绝");
}

}  // namespace
}  // namespace qinglan
