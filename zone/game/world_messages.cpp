#include "zone/game/world_messages.h"

#include "protocol/json_document.h"
#include "zone/rules/sects.h"

namespace qinglan::zone {

std::string dungeonStateMessage(std::string_view state, long long seconds) {
  JsonDocument doc;
  doc.setText("类型", "副本_置状态");
  doc.setText("数据/副本名称", state);
  doc.setText("数据/时间", std::to_string(seconds));
  return doc.toText();
}

std::string scriptCheckMessage(std::string_view text, std::string_view code) {
  JsonDocument doc;
  doc.setText("类型", "杂项消息");
  doc.setText("数据/类型", "脚本检测");
  doc.setText("数据/内容", text);
  doc.setText("数据/验证码", code);
  return doc.toText();
}

std::string bossHealthMessage(long long maximum, long long left) {
  JsonDocument doc;
  doc.setText("类型", "BOSS血量");
  doc.setText("数据/上限", std::to_string(maximum));
  doc.setText("数据/剩余", std::to_string(left));
  return doc.toText();
}

std::string sectDataMessage(const SectBasics& sect) {
  JsonDocument doc;
  doc.setText("类型", "宗门_基础数据");
  doc.setText("数据/宗门名称", sect.name);
  doc.setText("数据/宗门资产", sect.assets);
  doc.setText("数据/宗门声望", sect.reputation);
  doc.setText("数据/宗门功法", sect.technique);
  doc.setText("数据/宗门等级", sect.level);
  doc.setText("数据/护宗神兽", sect.guardian);
  doc.setText("数据/宗门职位", sect.position);
  doc.setText("数据/宗门贡献", sect.contribution);
  doc.setText("数据/宗门任务", sect.task);
  doc.setText("数据/宗门领地", sect.territory);
  return doc.toText();
}

}  // namespace qinglan::zone
