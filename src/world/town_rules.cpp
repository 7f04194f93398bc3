#include "world/town_rules.h"

namespace qinglan {
namespace {

bool weekend(const TownTime& at) { return at.weekday == "星期六" || at.weekday == "星期日"; }

}  // namespace

TownTime townTimeAt(const DateTime& at) { return TownTime{std::string(weekdayName(at)), at.hour}; }

TownView townView(const TownTime& at) {
  TownView view;
  // 09:00 to 18:59 on a working day.
  view.officesOpen = !weekend(at) && at.hour >= 9 && at.hour <= 18;
  if (!view.officesOpen) view.officeLabel = weekend(at) ? kHoliday : kAfterHours;
  view.arenaKeeperPresent = at.weekday == "星期日";
  if (!view.arenaKeeperPresent) view.arenaKeeperLabel = kNotOnDuty;
  return view;
}

TownDoor townDoor(TownCharacter who, const TownTime& at) {
  auto opens = [](TownTarget target) { return TownDoor{true, target, {}, {}}; };
  switch (who) {
    case TownCharacter::Tomb:
      if (at.weekday == "星期二") return opens(TownTarget::Tomb);
      return TownDoor{false, TownTarget::Tomb, "茅山弟子", "还没有新的古墓发现，周二再来看看吧。"};
    case TownCharacter::Foreman:
      if (at.weekday == "星期一") return opens(TownTarget::Mine);
      return TownDoor{false, TownTarget::Mine, "包工头", "现在还没到开工的日子呢，小兄弟别着急。"};
    case TownCharacter::ArenaKeeper: return opens(TownTarget::Arena);
    case TownCharacter::Forge: return opens(TownTarget::Forge);
    case TownCharacter::Shop: return opens(TownTarget::Shop);
    case TownCharacter::Registry: return opens(TownTarget::Registry);
    case TownCharacter::Matchmaker: return opens(TownTarget::MarriageBroker);
  }
  return {};
}

}  // namespace qinglan
