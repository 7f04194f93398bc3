#pragma once
// The 人物属性 record behind the character sheet window: the label texts it
// shows, the equipped treasures, and when the window may close.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "items/item_catalogue.h"
#include "items/item_record.h"
#include "items/item_tooltip.h"
#include "protocol/json_document.h"

namespace qinglan {

// The 法宝 of the latest sheet; each slot's ID is "0" when empty.
struct EquippedItems {
  ItemRecord weapon;   // 武器
  ItemRecord robe;     // 服饰
  ItemRecord special;  // 特殊
  const ItemRecord& at(EquipSlot slot) const;
};

struct CombatAttributes {
  std::string health;   // 血量
  std::string defence;  // 防御
  std::string martial;  // 武学
  std::string dao;      // 道法
  std::string agility;  // 身法
  std::string power;    // 战斗力
};

struct CharacterSheet {
  std::string race;             // 种族: "1" 人族, "2" 妖族, "3" 魔族
  std::string gender;           // 性别
  std::string partner;          // 道侣; empty without one
  std::string cultivation;      // 修为
  std::string level;            // 等级; 0 is no realm yet
  std::string talent;           // 天赋
  std::string online;           // 在线, minutes
  std::string fortune;          // 运势
  CombatAttributes attributes;  // 属性
  EquippedItems equipment;      // 法宝
};

// Nothing when the text is not a JSON object.
std::optional<CharacterSheet> parseCharacterSheet(std::string_view dataText);
std::optional<CharacterSheet> parseCharacterSheet(const JsonDocument& data);

inline constexpr std::string_view kRaceLoadingText = "种族：获取中...";

// Every text and picture of the filled sheet. Picture paths are relative to
// the run directory; an empty optional is an empty picture.
struct CharacterSheetView {
  std::optional<std::string> race;                            // 标签_种族; empty: leave the label as it is
  std::string gender;                                         // 标签_性别
  std::string partner;                                        // 标签_道侣
  std::string cultivation;                                    // 标签_修为
  std::string realm;                                          // 标签_等级
  std::string talent;                                         // 标签_天赋
  std::string online;                                         // 标签_在线
  std::string fortune;                                        // 标签_运势
  std::string health, defence, martial, dao, agility, power;  // 标签_血量 … 标签_战力
  std::string portrait;                                       // 图片框_角色立绘
  std::array<std::optional<std::string>, 3> slotIcons;        // 武器, 服饰, 特殊
};

// The realm names are read from the race files under runDir.
CharacterSheetView characterSheetView(const CharacterSheet& sheet, const std::filesystem::path& runDir);

// The tooltip of an equipment slot in that slot's form.
std::string equipmentTooltip(const EquippedItems& equipment, EquipSlot slot, const ItemCatalogue& catalogue);

// The sheet window's life: loading until the first 人物属性 fills it.
enum class SheetState { Closed, Loading, Filled };

// A request to close the window: refused while loading unless it came from
// the Escape key.
bool sheetMayClose(SheetState state, bool byEscapeKey);

// What a click on the game screen's avatar does to the sheet window.
enum class AvatarClick { OpenSheet, CloseSheet, Nothing };
AvatarClick avatarClickAction(SheetState state);

}  // namespace qinglan
