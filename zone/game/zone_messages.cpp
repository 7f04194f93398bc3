#include "zone/game/zone_messages.h"

#include <charconv>
#include <iterator>

#include "protocol/json_document.h"
#include "zone/rules/character_rules.h"

namespace qinglan::zone {
namespace {

void setRecord(JsonDocument& doc, const std::string& path, const ItemRecord& r) {
  doc.setText(path + "/ID", std::to_string(r.id));
  doc.setText(path + "/类型", std::to_string(r.kind));
  doc.setText(path + "/数量", std::to_string(r.count));
  doc.setText(path + "/数值", std::to_string(r.level));
  doc.setText(path + "/耐久", std::to_string(r.durability));
}

JsonDocument typed(std::string_view type) {
  JsonDocument doc;
  doc.setText("类型", type);
  return doc;
}

// 属性: what the sheet and a teammate's window show.
void setAttributes(JsonDocument& doc, const Character& c, const GameData& data) {
  const Attributes a = attributesOf(c, data);
  doc.setText("数据/属性/血量", std::to_string(a.health));
  doc.setText("数据/属性/防御", std::to_string(a.defence));
  doc.setText("数据/属性/武学", std::to_string(a.martial));
  doc.setText("数据/属性/道法", std::to_string(a.magic));
  doc.setText("数据/属性/身法", std::to_string(a.agility));
  doc.setText("数据/属性/战斗力", std::to_string(a.power));
}

}  // namespace

std::string textMessage(std::string_view type, std::string_view text) {
  JsonDocument doc = typed(type);
  doc.setText("数据", text);
  return doc.toText();
}

std::string baseAttributesMessage(const Character& c, const GameData& data) {
  JsonDocument doc = typed("基础三属性");
  Attributes a = attributesOf(c, data);
  doc.setText("数据/道号", c.name);
  doc.setText("数据/健康", std::to_string(c.health));
  doc.setText("数据/血量", std::to_string(a.health));
  doc.setText("数据/用户组", c.userGroup);
  doc.setText("数据/邪心值", std::to_string(c.evil));
  doc.setText("数据/种族", std::to_string(c.race));
  doc.setText("数据/宗门", c.sect);
  doc.setText("数据/运势", std::to_string(c.fortune));
  return doc.toText();
}

std::string characterSheetMessage(const Character& c, const GameData& data) {
  JsonDocument doc = typed("人物属性");
  doc.setText("数据/种族", std::to_string(c.race));
  doc.setText("数据/性别", c.gender);
  doc.setText("数据/道侣", c.partner);
  doc.setText("数据/修为", std::to_string(c.cultivation));
  doc.setText("数据/等级", std::to_string(c.level));
  doc.setText("数据/天赋", c.talent);
  doc.setText("数据/在线", std::to_string(c.onlineSeconds / 60));
  doc.setText("数据/运势", std::to_string(c.fortune));
  setAttributes(doc, c, data);
  setRecord(doc, "数据/法宝/武器", c.equipment[0]);
  setRecord(doc, "数据/法宝/服饰", c.equipment[1]);
  setRecord(doc, "数据/法宝/特殊", c.equipment[2]);
  return doc.toText();
}

std::string teammateMessage(const Character& c, const GameData& data) {
  JsonDocument doc = typed("队伍_取队友战力");
  doc.setText("数据/道号", c.name);
  doc.setText("数据/种族", std::to_string(c.race));
  doc.setText("数据/性别", c.gender);
  doc.setText("数据/等级", std::to_string(c.level));
  setAttributes(doc, c, data);
  return doc.toText();
}

std::string bagMessage(const Character& c) {
  JsonDocument doc = typed("灵石_背包");
  doc.setText("数据/灵石", std::to_string(c.stones));
  doc.setJson("数据/背包", "{}");
  for (int n = 1; n <= kBagSlots; ++n)
    setRecord(doc, "数据/背包/" + std::to_string(n), c.bag[static_cast<std::size_t>(n - 1)]);
  return doc.toText();
}

// Every player gets one each round: written straight out, as the document
// would write it (numbers need no escaping).
std::string idleMessage(long long stones, long long cultivation) {
  static constexpr std::string_view kHead = R"({"类型":"挂机","数据":{"灵石":")";
  static constexpr std::string_view kMiddle = R"(","修为":")";
  static constexpr std::string_view kTail = R"("}})";
  char digits[2][24];
  const auto a = std::to_chars(std::begin(digits[0]), std::end(digits[0]), stones).ptr;
  const auto b = std::to_chars(std::begin(digits[1]), std::end(digits[1]), cultivation).ptr;
  std::string text;
  text.reserve(kHead.size() + kMiddle.size() + kTail.size() + 48);
  text.append(kHead).append(digits[0], a).append(kMiddle).append(digits[1], b).append(kTail);
  return text;
}

std::string miscMessage(std::string_view kind, std::string_view content, std::string_view transcript) {
  JsonDocument doc = typed("杂项消息");
  doc.setText("数据/类型", kind);
  doc.setText("数据/内容", content);
  if (!transcript.empty()) doc.setText("数据/战斗过程", transcript);
  return doc.toText();
}

std::string tribulationText(const Character& c, const GameData& data) {
  std::string text = "天劫降临，道友历经九道雷劫而不倒，成功突破至【" + realmName(data, c.race, c.level) + "】！";
  if (c.level >= data.maxLevel()) text += "道友已至苍澜界修行之巅。";
  return text;
}

}  // namespace qinglan::zone
