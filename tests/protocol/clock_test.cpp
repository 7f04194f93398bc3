// Weekdays and intervals from the clock's plain date and time.

#include "protocol/clock.h"

#include <gtest/gtest.h>

namespace qinglan {
namespace {

TEST(ClockDates, WeekdaysByName) {
  struct Case {
    DateTime at;
    int iso;
    const char* name;
  };
  const Case cases[] = {
      {{2024, 3, 15, 18, 59, 0}, 5, "星期五"},  {{2024, 3, 16, 0, 0, 0}, 6, "星期六"},
      {{2024, 3, 17, 23, 59, 59}, 7, "星期日"}, {{2024, 3, 18, 0, 0, 0}, 1, "星期一"},
      {{2024, 2, 29, 12, 0, 0}, 4, "星期四"},   {{2000, 1, 1, 0, 0, 0}, 6, "星期六"},
      {{2024, 2, 30, 0, 0, 0}, 5, "星期五"},  // rolls over to 1 March
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isoWeekday(c.at), c.iso) << c.name;
    EXPECT_EQ(weekdayName(c.at), c.name);
  }
}

TEST(ClockDates, SecondsCountAcrossMidnightAndMonths) {
  EXPECT_EQ(secondsSinceEpoch({1970, 1, 1, 0, 0, 0}), 0);
  EXPECT_EQ(secondsSinceEpoch({2024, 3, 15, 10, 0, 0}), 1710496800);
  EXPECT_EQ(secondsSinceEpoch({2024, 3, 1, 0, 0, 0}) - secondsSinceEpoch({2024, 2, 29, 23, 59, 30}), 30);
}

}  // namespace
}  // namespace qinglan
