#include "zone/world_messages.h"

#include "core/json_document.h"

namespace qinglan::zone {

std::string dungeonStateMessage(std::string_view state, long long seconds) {
  JsonDocument doc;
  doc.setText("类型", "副本_置状态");
  doc.setText("数据/副本名称", state);
  doc.setText("数据/时间", std::to_string(seconds));
  return doc.toText();
}

std::string bossHealthMessage(long long maximum, long long left) {
  JsonDocument doc;
  doc.setText("类型", "BOSS血量");
  doc.setText("数据/上限", std::to_string(maximum));
  doc.setText("数据/剩余", std::to_string(left));
  return doc.toText();
}

std::string sectDataMessage(std::string_view sect, const std::vector<std::string>& territory) {
  std::string places;
  for (const std::string& place : territory) places += (places.empty() ? "" : "、") + place;
  JsonDocument doc;
  doc.setText("类型", "宗门_基础数据");
  doc.setText("数据/宗门名称", sect);
  doc.setText("数据/宗门领地", places.empty() ? "无" : places);
  return doc.toText();
}

}  // namespace qinglan::zone
