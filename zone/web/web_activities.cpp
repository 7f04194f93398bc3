// The activity page's data: this week's activities, day by day, with
// today marked.

#include <algorithm>

#include "protocol/json_document.h"
#include "zone/web/web_routes.h"

namespace qinglan::zone {

std::string weekActivitiesJson(const GameData& data, const DateTime& today) {
  static constexpr const char* kWeek[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
  std::vector<std::string> days;
  for (const char* day : kWeek) {
    std::vector<std::string> entries;
    for (const Activity& a : data.town.activities) {
      if (std::find(a.weekdays.begin(), a.weekdays.end(), day) == a.weekdays.end()) continue;
      JsonDocument entry;
      entry.setText("名称", a.name);
      entry.setText("时间", a.hours);
      entry.setText("说明", a.description);
      entries.push_back(entry.toText());
    }
    JsonDocument doc;
    doc.setText("星期", day);
    doc.setJson("活动", jsonArray(entries));
    days.push_back(doc.toText());
  }
  JsonDocument doc;
  doc.setText("今天", weekdayName(today));
  doc.setJson("本周", jsonArray(days));
  return doc.toText();
}

}  // namespace qinglan::zone
