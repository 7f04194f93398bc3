#include "zone/rules/skills.h"

#include <array>
#include <optional>

#include "protocol/json_document.h"
#include "zone/rules/bag.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/sects.h"

namespace qinglan::zone {
namespace {

constexpr std::array<const char*, 3> kSlotNames{"技能一", "技能二", "技能三"};
// The slot's kind as the skills window names it.
constexpr std::array<const char*, 3> kSlotKinds{"主动", "被动", "特殊"};

std::optional<std::size_t> namedIndex(std::string_view name, const auto& names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return i;
  return std::nullopt;
}

}  // namespace

std::string skillsMessage(const Character& c, const GameData& data) {
  JsonDocument doc;
  doc.setText("类型", "专精_技能属性");
  for (std::size_t i = 0; i < kMasteryNames.size(); ++i)
    doc.setText(std::string("数据/专精/") + kMasteryNames[i], std::to_string(c.masteries[i]));
  doc.setText("数据/专精/感悟", std::to_string(c.insight));
  for (std::size_t i = 0; i < kSlotNames.size(); ++i) {
    const ItemRecord& skill = c.skills[i];
    const ItemDef* def = skill.empty() ? nullptr : data.item(skill.id);
    const std::string at = std::string("数据/技能/") + kSlotNames[i];
    doc.setText(at + "/ID", std::to_string(skill.id));
    doc.setText(at + "/类型", def != nullptr ? def->kind : std::string("0"));
    doc.setText(at + "/熟练", std::to_string(skill.count));
  }
  return doc.toText();
}

bool payRealmInsight(Character& c, const GameData& data) {
  if (c.level <= c.insightLevel) return false;
  c.insight = saturatingAdd(c.insight, (c.level - c.insightLevel) * data.social.insightPerRealm);
  c.insightLevel = c.level;
  return true;
}

ActionOutcome raiseMastery(Character& c, const GameData& data, std::string_view attribute, std::string_view countText) {
  constexpr std::string_view kKind = "专精";
  const auto index = namedIndex(attribute, kMasteryNames);
  if (!index) return refusal(kKind, "没有这项专精。");
  const SocialRules& rules = data.social;
  const auto count = parseCount(countText, rules.masteryLimit);
  if (!count) return refusal(kKind, "专精点数须是1到" + std::to_string(rules.masteryLimit) + "之间的整数。");
  if (*count > c.insight) return refusal(kKind, "您感悟不足，无法增加专精属性。");
  long long& mastery = c.masteries[*index];
  if (mastery + *count > rules.masteryLimit)
    return refusal(kKind, std::string(attribute) + "专精已近圆满，最多还能提升" +
                              std::to_string(rules.masteryLimit - mastery) + "点。");
  mastery += *count;
  c.insight -= *count;
  clampHealth(c, data);
  ActionOutcome out{std::string(kKind),
                    "你消耗" + std::to_string(*count) + "点感悟，" + std::string(attribute) + "专精提升至" +
                        std::to_string(mastery) + "。",
                    true, false};
  // The sheet's attributes and the header's health follow the masteries.
  out.pushSheet = out.pushHeader = true;
  return out;
}

ActionOutcome trainOrForget(Character& c, const GameData& data, std::string_view action, std::string_view slotName,
                            std::string_view valueText) {
  constexpr std::string_view kKind = "法术";
  const auto index = namedIndex(slotName, kSlotNames);
  if (!index) return refusal(kKind, "没有这个技能位置。");
  ItemRecord& skill = c.skills[*index];
  if (skill.empty()) return refusal(kKind, std::string("您还没有领悟") + kSlotKinds[*index] + "类法术。");
  const ItemDef* def = data.item(skill.id);
  const std::string name = def != nullptr ? def->name : std::string("此法术");
  const SocialRules& rules = data.social;

  if (action == "熟练") {
    const auto points = parseCount(valueText, rules.proficiencyLimit);
    if (!points) return refusal(kKind, "熟练点数须是1到" + std::to_string(rules.proficiencyLimit) + "之间的整数。");
    if (skill.count + *points > rules.proficiencyLimit)
      return refusal(kKind, name + "已近大成，最多还能提升" + std::to_string(rules.proficiencyLimit - skill.count) +
                                "点熟练。");
    const long long cost = *points * rules.stonesPerProficiency;
    if (cost > c.stones)
      return refusal(kKind, "灵石不足，提升" + std::to_string(*points) + "点熟练需要" + std::to_string(cost) +
                                "灵石，你只有" + std::to_string(c.stones) + "灵石。");
    c.stones -= cost;
    skill.count += *points;
    ActionOutcome out{std::string(kKind),
                      "你花费" + std::to_string(cost) + "灵石苦修" + name + "，熟练提升至" +
                          std::to_string(skill.count) + "。",
                      true, false};
    out.pushBag = true;  // the stones
    return out;
  }
  if (action != "遗忘") return refusal(kKind, "未知的法术操作。");
  ItemRecord* pill = nullptr;
  for (ItemRecord& slot : c.bag)
    if (slot.id == rules.forgetItem && slot.count > 0) {
      pill = &slot;
      break;
    }
  const ItemDef* pillDef = data.item(rules.forgetItem);
  const std::string pillName = pillDef != nullptr ? pillDef->name : std::string("忘元丹");
  if (pill == nullptr) return refusal(kKind, "背包中没有" + pillName + "，无法遗忘" + name + "。");
  takeFromSlot(*pill, 1);
  skill = ItemRecord{};
  ActionOutcome out{std::string(kKind), "你服下一颗" + pillName + "，遗忘了" + name + "。", true, false};
  out.pushBag = true;
  return out;
}

void socialTick(Character& c, const GameData& data, int tickSeconds) {
  const SocialRules& rules = data.social;
  payRealmInsight(c, data);
  if (rules.insightSeconds > 0 &&
      c.onlineSeconds / rules.insightSeconds > (c.onlineSeconds - tickSeconds) / rules.insightSeconds)
    c.insight = saturatingAdd(c.insight, 1);
  if (inSect(c)) c.contribution = saturatingAdd(c.contribution, rules.contributionPerTick);
}

}  // namespace qinglan::zone
