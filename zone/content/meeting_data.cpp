#include "zone/content/meeting_data.h"

namespace qinglan::zone {

bool isNight(int hour, const MeetingRules& rules) {
  if (rules.nightFrom <= rules.nightUntil) return hour >= rules.nightFrom && hour < rules.nightUntil;
  return hour >= rules.nightFrom || hour < rules.nightUntil;
}

}  // namespace qinglan::zone
