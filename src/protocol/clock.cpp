#include "protocol/clock.h"

#include <array>
#include <ctime>

namespace qinglan {
namespace {

std::chrono::sys_days dayOf(const DateTime& at) {
  using namespace std::chrono;
  // Through year/month/1 plus days, so a day past the month's end rolls on.
  const sys_days first = year{at.year} / month{static_cast<unsigned>(at.month)} / day{1};
  return first + days{at.day - 1};
}

}  // namespace

int isoWeekday(const DateTime& at) { return static_cast<int>(std::chrono::weekday(dayOf(at)).iso_encoding()); }

std::string_view weekdayName(const DateTime& at) {
  static constexpr std::array<std::string_view, 7> kNames{"星期一", "星期二", "星期三", "星期四",
                                                          "星期五", "星期六", "星期日"};
  return kNames[static_cast<std::size_t>(isoWeekday(at) - 1)];
}

std::int64_t secondsSinceEpoch(const DateTime& at) {
  const std::int64_t days = dayOf(at).time_since_epoch().count();
  return days * 86400 + at.hour * 3600 + at.minute * 60 + at.second;
}

DateTime SystemClock::now() const {
  // The codec asks for every message: within one second the answer is the
  // last one, without going through the time zone's rules again.
  thread_local std::time_t lastSecond = -1;
  thread_local DateTime last;
  const std::time_t t = std::time(nullptr);
  if (t == lastSecond) return last;
  std::tm local{};
  localtime_r(&t, &local);
  last = DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  lastSecond = t;
  return last;
}

}  // namespace qinglan
