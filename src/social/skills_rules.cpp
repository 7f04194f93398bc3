#include "social/skills_rules.h"

#include "items/item_catalogue.h"
#include "protocol/text.h"

namespace qinglan {
namespace {

constexpr std::array<std::string_view, kMasteries> kMasteryWords{"体质", "武学", "道法", "身法"};
constexpr std::array<std::string_view, kSkillSlots> kSlotWords{"技能一", "技能二", "技能三"};
constexpr std::array<std::string_view, kSkillSlots> kEmptyTexts{"暂未学习主动技能功法。", "暂未学习被动技能功法。",
                                                                "暂未学习特殊技能功法。"};
constexpr std::array<std::string_view, kSkillSlots> kNotLearned{"您还没有领悟主动类法术。", "您还没有领悟被动类法术。",
                                                                "您还没有领悟特殊类法术。"};
constexpr std::array<std::string_view, kSkillSlots> kForgetQuestions{
    "您将遗忘主动技能功法，该操作将直接消耗颗忘元丹，是否继续？",
    "您将遗忘被动技能功法，该操作将直接消耗颗忘元丹，是否继续？",
    "您将遗忘特殊技能功法，该操作将直接消耗颗忘元丹，是否继续？"};

}  // namespace

std::string_view masteryWord(std::size_t mastery) { return kMasteryWords.at(mastery); }
std::string_view skillSlotWord(std::size_t slot) { return kSlotWords.at(slot); }
std::string_view notLearnedText(std::size_t slot) { return kNotLearned.at(slot); }
std::string_view forgetQuestion(std::size_t slot) { return kForgetQuestions.at(slot); }

bool insightTooLow(std::string_view insight) { return leadingInteger(insight) <= 0; }

SkillsView redrawSkills(const JsonDocument& data, const ItemCatalogue& catalogue, SkillsState& state) {
  SkillsView view;
  for (std::size_t m = 0; m < kMasteries; ++m) {
    const std::string word(kMasteryWords[m]);
    view.masteries[m] = word + "精通：" + data.text("专精/" + word);
  }
  state.insight = data.text("专精/感悟");
  view.insight = "感悟：" + state.insight;
  for (std::size_t s = 0; s < kSkillSlots; ++s) {
    const std::string at = "技能/" + std::string(kSlotWords[s]) + "/";
    LearnedSkill& slot = state.learned[s];
    slot = LearnedSkill{data.text(at + "ID"), data.text(at + "类型"), data.text(at + "熟练")};
    SkillSlotView& shown = view.skills[s];
    if (slot.empty()) {
      shown.text = std::string(kEmptyTexts[s]);
      continue;
    }
    shown.iconId = slot.id;
    shown.text = "功法：" + catalogue.definitionText(slot.id, "名称") + "   熟练：" + slot.proficiency + "\n" +
                 "描述：" + catalogue.definitionText(slot.id, "描述");
  }
  return view;
}

}  // namespace qinglan
