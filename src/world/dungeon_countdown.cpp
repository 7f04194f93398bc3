#include "world/dungeon_countdown.h"

#include "protocol/text.h"

namespace qinglan {

void acceptDungeonState(ActivityState& activity, std::string_view name, std::string_view time) {
  activity.state = std::string(name);
  activity.seconds = leadingInteger(time);
}

std::string countdownTime(long long seconds) {
  return std::to_string(seconds % 3600 / 60) + "分" + std::to_string(seconds % 60) + "秒";
}

CountdownStep countdownTick(ActivityState& activity, bool autoDungeonTicked) {
  CountdownStep step;
  const std::string line = "状态：" + activity.state;
  if (activity.state == kIdleActivity || activity.state == "双修" || activity.state == "宗门战") {
    step.statusLine = line;
    step.stopTimer = true;
    return step;
  }
  if (activity.seconds >= kCountdownFloor + 1) --activity.seconds;
  const bool member = activity.state == kTeamMemberState;
  if (activity.seconds > 0) step.statusLine = line + "  时间：" + countdownTime(activity.seconds);
  if (activity.seconds < 0) step.statusLine = line + (member ? "  待队长操作" : "  等待结算");
  if (activity.seconds < -3 && !member) {
    step.stopTimer = true;
    step.requestResult = true;
    step.startAutoRun = autoDungeonTicked;
  }
  return step;
}

}  // namespace qinglan
