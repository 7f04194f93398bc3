#pragma once
// Teams of a leader and up to two members, kept in memory for as long as
// their players are signed in. Each change names the characters whose
// member list changed, so the game can show it to every one of them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zone/game/world.h"

namespace qinglan::zone {

struct TeamChange {
  std::optional<std::string> refusal;  // why nothing changed
  std::vector<std::int64_t> notify;    // whose 队伍数据 to send
};

class Teams final : public TeamRoster {
 public:
  explicit Teams(int size) : size_(size) {}
  // A new size holds for joins from now on; fuller teams stay as they are.
  void setSize(int size) { size_ = size; }

  std::vector<std::int64_t> membersLedBy(std::int64_t leader) const override;
  // The character's team, leader first; null outside any.
  const std::vector<std::int64_t>* teamOf(std::int64_t character) const;

  TeamChange create(std::int64_t character);
  // leader: the character named as leader, if signed in.
  TeamChange join(std::int64_t character, std::optional<std::int64_t> leader);
  // A leaving leader passes the team to the next member, or dissolves it.
  TeamChange leave(std::int64_t character);
  // Leader only.
  TeamChange kick(std::int64_t leader, std::optional<std::int64_t> member);

 private:
  std::vector<std::vector<std::int64_t>>::iterator find(std::int64_t character);

  int size_;
  std::vector<std::vector<std::int64_t>> teams_;
};

}  // namespace qinglan::zone
