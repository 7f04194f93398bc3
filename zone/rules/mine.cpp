#include "zone/rules/mine.h"

#include <cstdio>

#include "protocol/text.h"

namespace qinglan::zone {

MineClaim readMineClaim(std::string_view stonesText, const DateTime& now, const MineRules& rules) {
  if (weekdayName(now) != rules.weekday) return {0, "灵石矿今日没有开工。", false};
  if (!isDecimalDigits(stonesText) || stonesText.size() > 12) return {0, "挖到的灵石数目有误。", false};
  const long long stones = leadingInteger(stonesText);
  if (stones > rules.cap) return {0, "包工头：这么多灵石，怕不是偷来的吧？不给！", true};
  return {stones, {}, false};
}

std::string mineDay(const DateTime& now) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
  return text;
}

}  // namespace qinglan::zone
