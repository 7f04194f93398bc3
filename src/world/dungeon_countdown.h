#pragma once
// The dungeon countdown of 时钟_副本验证, one tick at a time, without the
// timer or the game screen: what the status line reads, whether the timer
// stops, whether the result is asked for and the next automatic run started.

#include <optional>
#include <string>
#include <string_view>

#include "core/activity_state.h"

namespace qinglan {

inline constexpr int kCountdownPeriodMs = 1000;
inline constexpr long long kCountdownFloor = -20;
inline constexpr std::string_view kTeamMemberState = "队员";

// 副本_置状态 arrived: its 副本名称 becomes the activity state and its 时间
// the seconds (a time that is not a number counts as 0).
void acceptDungeonState(ActivityState& activity, std::string_view name, std::string_view time);

// "m分s秒" of the seconds within the hour, without leading zeros.
std::string countdownTime(long long seconds);

struct CountdownStep {
  std::optional<std::string> statusLine;  // nothing: the line stays as it is
  bool stopTimer = false;
  bool requestResult = false;  // 副本_取结果 with the activity state
  bool startAutoRun = false;   // the game screen's 时钟_副本 at 3000 ms
};

// One tick: idle states ("云游", "双修", "宗门战") show the state and stop;
// otherwise the seconds fall by one (not below −20), the line shows the time
// left or the wait, and four seconds past the end the result is asked for
// (never by a team member, who waits for the leader).
CountdownStep countdownTick(ActivityState& activity, bool autoDungeonTicked);

}  // namespace qinglan
