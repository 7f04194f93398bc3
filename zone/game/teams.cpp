#include "zone/game/teams.h"

#include <algorithm>

namespace qinglan::zone {
namespace {

TeamChange refused(std::string text) { return {std::move(text), {}}; }

}  // namespace

std::vector<std::vector<std::int64_t>>::iterator Teams::find(std::int64_t character) {
  return std::find_if(teams_.begin(), teams_.end(), [&](const std::vector<std::int64_t>& team) {
    return std::find(team.begin(), team.end(), character) != team.end();
  });
}

const std::vector<std::int64_t>* Teams::teamOf(std::int64_t character) const {
  for (const auto& team : teams_)
    if (std::find(team.begin(), team.end(), character) != team.end()) return &team;
  return nullptr;
}

std::vector<std::int64_t> Teams::membersLedBy(std::int64_t leader) const {
  const auto* team = teamOf(leader);
  if (team == nullptr || team->front() != leader) return {};
  return {team->begin() + 1, team->end()};
}

TeamChange Teams::create(std::int64_t character) {
  if (teamOf(character) != nullptr) return refused("道友已在队伍之中，须先离队才能另建队伍。");
  teams_.push_back({character});
  return {std::nullopt, {character}};
}

TeamChange Teams::join(std::int64_t character, std::optional<std::int64_t> leader) {
  if (teamOf(character) != nullptr) return refused("道友已在队伍之中，须先离队才能加入其他队伍。");
  auto team = leader ? find(*leader) : teams_.end();
  if (team == teams_.end() || team->front() != *leader) return refused("这位道友并非队长，或尚未创建队伍。");
  if (static_cast<int>(team->size()) >= size_) return refused("对方队伍已满。");
  team->push_back(character);
  return {std::nullopt, *team};
}

TeamChange Teams::leave(std::int64_t character) {
  auto team = find(character);
  if (team == teams_.end()) return refused("道友不在任何队伍之中。");
  std::erase(*team, character);
  TeamChange change{std::nullopt, *team};
  change.notify.push_back(character);
  if (team->empty()) teams_.erase(team);
  return change;
}

TeamChange Teams::kick(std::int64_t leader, std::optional<std::int64_t> member) {
  auto team = find(leader);
  if (team == teams_.end()) return refused("道友不在任何队伍之中。");
  if (team->front() != leader) return refused("只有队长才能踢出队员。");
  if (!member || std::find(team->begin(), team->end(), *member) == team->end()) return refused("队伍中没有这位道友。");
  if (*member == leader) return refused("队长不能踢出自己，离开请按离队。");
  std::erase(*team, *member);
  TeamChange change{std::nullopt, *team};
  change.notify.push_back(*member);
  return change;
}

}  // namespace qinglan::zone
