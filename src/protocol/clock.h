#pragma once
// The local date and time come from one injectable clock, so the daily key,
// time stamps, office hours and the night rule can be tested on any date.

#include <chrono>
#include <cstdint>
#include <string_view>

namespace qinglan {

struct DateTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Days of the week as the town's office hours name them; Monday is 1 and
// Sunday 7. Out-of-range dates (February 30) roll over as the calendar does.
int isoWeekday(const DateTime& at);
// "星期一" … "星期日".
std::string_view weekdayName(const DateTime& at);
// Seconds since 1970-01-01 00:00:00 of the same clock, for intervals.
std::int64_t secondsSinceEpoch(const DateTime& at);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
};

// The machine's local time.
class SystemClock final : public Clock {
 public:
  DateTime now() const override;
};

// A clock that says what it is told; for tests and replays.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(DateTime at) : at_(at) {}
  DateTime now() const override { return at_; }
  void set(DateTime at) { at_ = at; }

 private:
  DateTime at_;
};

}  // namespace qinglan
