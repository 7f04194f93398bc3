#pragma once
// Date and time through Windows-style picture strings.

#include <optional>
#include <string>
#include <string_view>

#include "protocol/clock.h"

namespace qinglan {

// Date picture: d, dd (day), M, MM (month), y (last digit), yy (last two),
// yyy/yyyy/yyyyy (full year); text in single quotes and every other character
// is copied ('' is one quote). Time picture: h, hh (12-hour), H, HH (24-hour),
// m, mm, s, ss, t ("A"/"P"), tt ("AM"/"PM"). With force24 the hour is on the
// 24-hour clock even for h/hh. An absent picture renders as empty text; each
// rendered part is cut at 50 characters. The date part comes first, then the
// time part, with nothing between.
std::string formatTimestamp(const DateTime& at, std::optional<std::string_view> datePicture,
                            std::optional<std::string_view> timePicture, bool force24);

// "hh:mm:ss" on the 24-hour clock: the feed's time stamp.
std::string clockStamp(const DateTime& at);

}  // namespace qinglan
