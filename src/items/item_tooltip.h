#pragma once
// The texts and pictures every item view shows: the five tooltip forms, the
// special-effect names and the icon rule.

#include <optional>
#include <string>
#include <string_view>

#include "items/item_catalogue.h"
#include "items/item_record.h"

namespace qinglan {

enum class TooltipForm {
  Plain,        // list views, any kind but "2"
  Treasure,     // list views, kind "2"
  WeaponSlot,   // equipment slot 武器
  RobeSlot,     // equipment slot 服饰
  SpecialSlot,  // equipment slot 特殊
};

enum class EquipSlot { Weapon, Robe, Special };
inline constexpr EquipSlot kEquipSlots[] = {EquipSlot::Weapon, EquipSlot::Robe, EquipSlot::Special};

// "武器", "服饰", "特殊": the member of 法宝 and the 卸下法宝 类型.
std::string_view equipSlotWord(EquipSlot slot);
TooltipForm slotTooltipForm(EquipSlot slot);
// The form a list view uses for an item of this definition.
TooltipForm listTooltipForm(const ItemDefinition& definition);

// The name of a special effect code 1-5; any other code is shown as it is.
std::string specialEffectName(std::string_view code);

// The tooltip text of one form; lines end with CR LF, none after the last.
std::string itemTooltip(TooltipForm form, const ItemRecord& record, const ItemDefinition& definition);

// The icon file relative to the run directory: "资源/图标/5.png" for record
// kind "5", otherwise "资源/图标/<ID>.png". An ID that is not decimal digits
// gives no path, so server text never reaches the file system.
std::optional<std::string> itemIconPath(std::string_view id, std::string_view recordKind = {});

}  // namespace qinglan
