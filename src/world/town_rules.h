#pragma once
// The town's rules without a window: which characters keep office hours by
// the local weekday and hour, what their name labels read when they are
// away, and where a click on each leads.

#include <string>
#include <string_view>

#include "protocol/clock.h"

namespace qinglan {

// What the office hours read: the weekday as the town names it
// ("星期一" … "星期日") and the hour on the 24-hour clock.
struct TownTime {
  std::string weekday;
  int hour = 0;
};
TownTime townTimeAt(const DateTime& at);

// 花月媒 and 户部 keep office hours; the arena keeper comes on Sundays.
struct TownView {
  bool officesOpen = false;
  std::string_view officeLabel;  // the name labels' text while closed, else empty
  bool arenaKeeperPresent = false;
  std::string_view arenaKeeperLabel;  // its name label's text while away, else empty
};
TownView townView(const TownTime& at);

inline constexpr std::string_view kAfterHours = "NPC下班了";
inline constexpr std::string_view kHoliday = "NPC放假了";
inline constexpr std::string_view kNotOnDuty = "NPC未上班";

enum class TownCharacter { Tomb, Foreman, ArenaKeeper, Forge, Shop, Registry, Matchmaker };

enum class TownTarget { Tomb, Mine, Arena, Forge, Shop, Registry, MarriageBroker };

// A click on a character: where it leads, or the notice that keeps the
// player in town.
struct TownDoor {
  bool opens = false;
  TownTarget target = TownTarget::Forge;
  std::string_view title;  // the notice when it does not open
  std::string_view text;
};
TownDoor townDoor(TownCharacter who, const TownTime& at);

// The service window's keeper each service door names.
inline constexpr std::string_view kKeeperGuide = "百晓通";
inline constexpr std::string_view kKeeperRegistry = "户部";
inline constexpr std::string_view kKeeperTomb = "古墓";

}  // namespace qinglan
