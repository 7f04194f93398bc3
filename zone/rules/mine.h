#pragma once
// The spirit-stone mine's claim: once on the mine's day per character, and
// no more than a whole run of clicking can earn.

#include <optional>
#include <string>
#include <string_view>

#include "protocol/clock.h"
#include "zone/content/game_data.h"

namespace qinglan::zone {

inline constexpr std::string_view kMineKind = "挖矿";

// The claimed stones, or the refusal: not the mine's day, not a whole
// number, above the cap.
struct MineClaim {
  long long stones = 0;
  std::string refusal;
  bool overCap = false;  // worth a line in the log
};
MineClaim readMineClaim(std::string_view stonesText, const DateTime& now, const MineRules& rules);

// The day a claim counts for, "2024-03-18".
std::string mineDay(const DateTime& now);

}  // namespace qinglan::zone
