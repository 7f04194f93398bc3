#include "account/character_sheet.h"

#include "account/character_records.h"
#include "protocol/json_document.h"
#include "protocol/text.h"

namespace qinglan {

const ItemRecord& EquippedItems::at(EquipSlot slot) const {
  switch (slot) {
    case EquipSlot::Weapon: return weapon;
    case EquipSlot::Robe: return robe;
    case EquipSlot::Special: return special;
  }
  return weapon;
}

std::optional<CharacterSheet> parseCharacterSheet(std::string_view dataText) {
  JsonDocument doc;
  if (!doc.parse(dataText)) return std::nullopt;
  return parseCharacterSheet(doc);
}

std::optional<CharacterSheet> parseCharacterSheet(const JsonDocument& doc) {
  if (!doc.isObject()) return std::nullopt;
  CharacterSheet sheet;
  sheet.race = doc.text("种族");
  sheet.gender = doc.text("性别");
  sheet.partner = doc.text("道侣");
  sheet.cultivation = doc.text("修为");
  sheet.level = doc.text("等级");
  sheet.talent = doc.text("天赋");
  sheet.online = doc.text("在线");
  sheet.fortune = doc.text("运势");
  sheet.attributes = CombatAttributes{doc.text("属性/血量"), doc.text("属性/防御"), doc.text("属性/武学"),
                                      doc.text("属性/道法"), doc.text("属性/身法"), doc.text("属性/战斗力")};
  sheet.equipment = EquippedItems{readItemRecord(doc, "法宝/武器"), readItemRecord(doc, "法宝/服饰"),
                                  readItemRecord(doc, "法宝/特殊")};
  return sheet;
}

namespace {

std::optional<std::string> raceLabel(std::string_view race) {
  if (race == "1") return "种族：人族";
  if (race == "2") return "种族：妖族";
  if (race == "3") return "种族：魔族";
  return std::nullopt;
}

std::string realmLabel(const CharacterSheet& sheet, const std::filesystem::path& runDir) {
  long long level = leadingInteger(sheet.level);
  if (level == 0) return "境界：一介平民";
  return "境界：" + realmName(runDir, sheet.race, level);
}

}  // namespace

CharacterSheetView characterSheetView(const CharacterSheet& sheet, const std::filesystem::path& runDir) {
  CharacterSheetView view;
  view.race = raceLabel(sheet.race);
  view.gender = "性别：" + sheet.gender;
  view.portrait = sheet.gender == "男" ? "资源/立绘/男_立绘.png" : "资源/立绘/女_立绘.png";
  view.partner = sheet.partner.empty() ? "道侣：暂无道侣" : "道侣：" + sheet.partner;
  view.cultivation = "修为：" + sheet.cultivation;
  view.realm = realmLabel(sheet, runDir);
  view.talent = "天赋：" + sheet.talent;
  view.online = "在线：" + sheet.online + "分钟";
  view.fortune = "运势：" + sheet.fortune;
  const CombatAttributes& a = sheet.attributes;
  view.health = "血量：" + a.health + "上限";
  view.defence = "防御：" + a.defence;
  view.martial = "武学：" + a.martial;
  view.dao = "道法：" + a.dao;
  view.agility = "身法：" + a.agility;
  view.power = "战力：" + a.power;
  for (std::size_t i = 0; i < std::size(kEquipSlots); ++i) {
    const ItemRecord& item = sheet.equipment.at(kEquipSlots[i]);
    if (item.id != "0") view.slotIcons[i] = itemIconPath(item.id);
  }
  return view;
}

std::string equipmentTooltip(const EquippedItems& equipment, EquipSlot slot, const ItemCatalogue& catalogue) {
  const ItemRecord& item = equipment.at(slot);
  return itemTooltip(slotTooltipForm(slot), item, catalogue.definition(item.id));
}

bool sheetMayClose(SheetState state, bool byEscapeKey) { return byEscapeKey || state != SheetState::Loading; }

AvatarClick avatarClickAction(SheetState state) {
  switch (state) {
    case SheetState::Closed: return AvatarClick::OpenSheet;
    case SheetState::Filled: return AvatarClick::CloseSheet;
    case SheetState::Loading: return AvatarClick::Nothing;
  }
  return AvatarClick::Nothing;
}

}  // namespace qinglan
