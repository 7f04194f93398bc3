#include "items/item_tooltip.h"

#include "core/outside_path.h"
#include "protocol/text.h"

namespace qinglan {
namespace {

constexpr std::string_view kBreak = "\r\n";

std::string line(std::string_view caption, std::string_view value) {
  std::string out(caption);
  out += value;
  return out;
}

// The 强化, 耐久 and 描述 lines that close every treasure form; `unit` is
// what the extra level multiplies ("倍属性。" or "数值。").
std::string treasureTail(const ItemRecord& record, const ItemDefinition& definition, std::string_view unit) {
  std::string out;
  out += kBreak;
  out += "强化：" + record.level + "，额外" + record.level;
  out += unit;
  out += kBreak;
  out += "耐久：" + record.durability + "/" + definition.durability;
  out += kBreak;
  out += line("描述：", definition.description);
  return out;
}

}  // namespace

std::string_view equipSlotWord(EquipSlot slot) {
  switch (slot) {
    case EquipSlot::Weapon: return "武器";
    case EquipSlot::Robe: return "服饰";
    case EquipSlot::Special: return "特殊";
  }
  return {};
}

TooltipForm slotTooltipForm(EquipSlot slot) {
  switch (slot) {
    case EquipSlot::Weapon: return TooltipForm::WeaponSlot;
    case EquipSlot::Robe: return TooltipForm::RobeSlot;
    case EquipSlot::Special: return TooltipForm::SpecialSlot;
  }
  return TooltipForm::Plain;
}

TooltipForm listTooltipForm(const ItemDefinition& definition) {
  return definition.kind == "2" ? TooltipForm::Treasure : TooltipForm::Plain;
}

std::string specialEffectName(std::string_view code) {
  static constexpr std::string_view kNames[] = {"百分比增加血量上限", "百分比增加防御", "百分比增加武学",
                                                "百分比增加道法", "数值增加身法"};
  if (code.size() == 1 && code[0] >= '1' && code[0] <= '5') return std::string(kNames[code[0] - '1']);
  return std::string(code);
}

std::string itemTooltip(TooltipForm form, const ItemRecord& record, const ItemDefinition& d) {
  std::string out = line("名称：", d.name);
  auto add = [&](std::string_view caption, std::string_view value) {
    out += kBreak;
    out += line(caption, value);
  };
  switch (form) {
    case TooltipForm::Plain:
      add("数量：", record.count);
      add("描述：", d.description);
      return out;
    case TooltipForm::Treasure:
      add("武学：", d.martial);
      add("道法：", d.dao);
      add("防御：", d.defence);
      add("血量：", d.health);
      add("身法：", d.agility);
      return out + treasureTail(record, d, "倍属性。");
    case TooltipForm::WeaponSlot:
      add("武学：", d.martial);
      add("道法：", d.dao);
      return out + treasureTail(record, d, "倍属性。");
    case TooltipForm::RobeSlot:
      add("血量：", d.health);
      add("防御：", d.defence);
      return out + treasureTail(record, d, "倍属性。");
    case TooltipForm::SpecialSlot:
      add("效果：", specialEffectName(d.specialKind));
      add("数值：", d.specialValue);
      return out + treasureTail(record, d, "数值。");
  }
  return out;
}

std::optional<std::string> itemIconPath(std::string_view id, std::string_view recordKind) {
  if (recordKind == "5") return std::string("资源/图标/5.png");
  if (!isDecimalDigits(id)) return std::nullopt;
  return fileInFolder("资源/图标", id, ".png");
}

}  // namespace qinglan
