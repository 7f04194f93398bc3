#include "social/team_rules.h"

#include "protocol/text.h"

namespace qinglan {

TeamMembers teamMembers(const JsonDocument& data) {
  return TeamMembers{{data.text("队长"), data.text("队员1"), data.text("队员2")}};
}

std::optional<std::string> leaderToJoin(std::string_view typed) {
  if (typed.empty() || typed == kLeaderHint) return std::nullopt;
  return std::string(typed);
}

std::string kickQuestion(std::string_view name) { return "是否踢出队员：" + std::string(name); }

MemberClick memberClick(std::string_view title, std::string_view ownName) {
  if (title.empty()) return MemberClick::Nothing;
  return title == ownName ? MemberClick::OwnSheet : MemberClick::Teammate;
}

TeammateLabels teammateLabels(const JsonDocument& data, const RealmNamer& realmName) {
  TeammateLabels l;
  l.name = "道号：" + data.text("道号");
  const std::string race = data.text("种族");
  if (race == "1") l.race = "种族：人族";
  if (race == "2") l.race = "种族：妖族";
  if (race == "3") l.race = "种族：魔族";
  l.gender = "性别：" + data.text("性别");
  const long long level = leadingInteger(data.text("等级"));
  l.realm = level == 0 ? "境界：一介平民" : "境界：" + (realmName ? realmName(race, level) : std::string());
  l.health = "血量：" + data.text("属性/血量") + "上限";
  l.defence = "防御：" + data.text("属性/防御");
  l.martial = "武学：" + data.text("属性/武学");
  l.magic = "道法：" + data.text("属性/道法");
  l.agility = "身法：" + data.text("属性/身法");
  l.power = "战力：" + data.text("属性/战斗力");
  return l;
}

}  // namespace qinglan
