#pragma once
// The team windows' rules, without widgets: the member list of 队伍数据,
// the join check, and the teammate window's labels.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/json_document.h"

namespace qinglan {

// 队长, 队员1, 队员2: the titles of 超级按钮_队员1 … 3.
struct TeamMembers {
  std::array<std::string, 3> names;
  // "无" as the leader: the player is in no team, only the forming panel shows.
  bool inTeam() const { return names[0] != "无"; }
};
TeamMembers teamMembers(const JsonDocument& data);

inline constexpr std::string_view kLeaderHint = "请输入队长道号";
inline constexpr std::string_view kHintTitle = "提示";
inline constexpr std::string_view kLeaderMissing = "队长道号不能为空";
// The typed leader's name, or nothing when it is empty or the hint.
std::optional<std::string> leaderToJoin(std::string_view typed);

inline constexpr std::string_view kKickTitle = "踢出队员";
std::string kickQuestion(std::string_view name);

// What a click on a member button does.
enum class MemberClick { Nothing, OwnSheet, Teammate };
MemberClick memberClick(std::string_view title, std::string_view ownName);

// The teammate window's labels from 队伍_取队友战力; a label without a
// value here is left as it was (a race other than 1, 2 or 3).
struct TeammateLabels {
  std::string name, gender, realm, health, defence, martial, magic, agility, power;
  std::optional<std::string> race;
};
// realmName(race, level): the realm's name of a level above 0 for a race.
using RealmNamer = std::function<std::string(const std::string& race, long long level)>;
TeammateLabels teammateLabels(const JsonDocument& data, const RealmNamer& realmName);

}  // namespace qinglan
