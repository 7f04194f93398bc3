#pragma once
// The skills window's rules, without widgets: what 专精_技能属性 shows,
// the state the window's checks read (it outlives the window), and the
// texts of each slot.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/json_document.h"

namespace qinglan {

class ItemCatalogue;

inline constexpr std::size_t kSkillSlots = 3;
inline constexpr std::size_t kMasteries = 4;

// 体质, 武学, 道法, 身法: the word the 专精 request carries.
std::string_view masteryWord(std::size_t mastery);
// 技能一, 技能二, 技能三: the word 技能_熟练_遗忘 carries, never the skill's ID.
std::string_view skillSlotWord(std::size_t slot);

struct LearnedSkill {
  std::string id = "0";  // "0": none learned
  std::string kind;      // 类型, carried and not shown
  std::string proficiency;
  bool empty() const { return id == "0"; }
};

// What the last redraw showed, created empty at start-up and kept for the
// whole run: the checks read it even after the window has closed.
struct SkillsState {
  std::string insight;
  std::array<LearnedSkill, kSkillSlots> learned;
};

struct SkillSlotView {
  std::string iconId;  // empty: no picture
  std::string text;
};

struct SkillsView {
  std::array<std::string, kMasteries> masteries;  // "体质精通：12" …
  std::string insight;                            // "感悟：5"
  std::array<SkillSlotView, kSkillSlots> skills;
};

// The redraw of one 专精_技能属性 message: stores the insight and the three
// slots into `state` and composes the labels, names and descriptions
// from the catalogue.
SkillsView redrawSkills(const JsonDocument& data, const ItemCatalogue& catalogue, SkillsState& state);

// The insight as a whole number is 0 or less (a text without a number
// counts as 0): no mastery can be raised.
bool insightTooLow(std::string_view insight);
inline constexpr std::string_view kMasteryTitle = "专精";
inline constexpr std::string_view kInsightTooLow = "您感悟不足，无法增加专精属性。";

// The box for a slot with nothing learned (title "法术").
inline constexpr std::string_view kSpellTitle = "法术";
std::string_view notLearnedText(std::size_t slot);
// The forgetting question (title "遗忘", buttons "确定&&取消").
inline constexpr std::string_view kForgetTitle = "遗忘";
inline constexpr std::string_view kForgetButtons = "确定&&取消";
std::string_view forgetQuestion(std::size_t slot);

}  // namespace qinglan
