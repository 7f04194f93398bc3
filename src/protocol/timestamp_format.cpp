#include "protocol/timestamp_format.h"

#include <cstdio>

#include "protocol/text.h"

namespace qinglan {
namespace {

std::string number(int value, int minDigits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", minDigits, value);
  return buf;
}

// Walks a picture: runs of one format letter go to `field`, quoted text and
// other characters are copied.
template <typename Field>
std::string render(std::string_view picture, std::string_view letters, Field field) {
  std::string out;
  for (std::size_t i = 0; i < picture.size();) {
    char c = picture[i];
    if (c == '\'') {
      ++i;
      while (i < picture.size()) {
        if (picture[i] == '\'') {
          if (i + 1 < picture.size() && picture[i + 1] == '\'') {
            out.push_back('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out.push_back(picture[i++]);
      }
      continue;
    }
    if (letters.find(c) != std::string_view::npos) {
      std::size_t run = 1;
      while (i + run < picture.size() && picture[i + run] == c) ++run;
      out += field(c, run);
      i += run;
      continue;
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

std::string limit50(std::string text) {
  auto chars = splitCharacters(text);
  if (chars.size() <= 50) return text;
  std::string out;
  for (std::size_t i = 0; i < 50; ++i) out += chars[i];
  return out;
}

}  // namespace

std::string formatTimestamp(const DateTime& at, std::optional<std::string_view> datePicture,
                            std::optional<std::string_view> timePicture, bool force24) {
  std::string date;
  if (datePicture) {
    date = render(*datePicture, "dMy", [&](char c, std::size_t run) -> std::string {
      switch (c) {
        case 'd': return number(at.day, run >= 2 ? 2 : 1);
        case 'M': return number(at.month, run >= 2 ? 2 : 1);
        default:  // 'y'
          if (run == 1) return number(at.year % 10, 1);
          if (run == 2) return number(at.year % 100, 2);
          return number(at.year, 4);
      }
    });
  }
  std::string time;
  if (timePicture) {
    time = render(*timePicture, "hHmst", [&](char c, std::size_t run) -> std::string {
      int width = run >= 2 ? 2 : 1;
      switch (c) {
        case 'h': {
          if (force24) return number(at.hour, width);
          int h12 = at.hour % 12;
          return number(h12 == 0 ? 12 : h12, width);
        }
        case 'H': return number(at.hour, width);
        case 'm': return number(at.minute, width);
        case 's': return number(at.second, width);
        default: {  // 't'
          std::string marker = at.hour < 12 ? "AM" : "PM";
          return run >= 2 ? marker : marker.substr(0, 1);
        }
      }
    });
  }
  return limit50(std::move(date)) + limit50(std::move(time));
}

std::string clockStamp(const DateTime& at) { return formatTimestamp(at, std::nullopt, "hh:mm:ss", true); }

}  // namespace qinglan
