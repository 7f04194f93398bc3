#pragma once
// The character sheet window "角色信息": asks for 人物属性 when it opens,
// shows it when it arrives, and carries the three equipment slots (hover
// for the treasure's tooltip, right-click to take it off). While it still
// waits for the first sheet only the Escape key closes it.

#include <array>
#include <string_view>

#include "account/character_sheet.h"
#include "items/item_hover.h"
#include "items/item_view_services.h"
#include "ui/form.h"

class QLabel;

namespace qinglan {

class ImageButton;
class PictureBox;

using SheetServices = ItemViewServices;

class CharacterSheetWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{503, 460};   // 分组框_属性
  static constexpr QPoint kOffset{9, 145};  // from the client's corner

  // Opens loading and sends 人物属性. `equipment` is the client's record,
  // replaced at each filling.
  CharacterSheetWindow(QWidget* owner, WindowRegistry* registry, const SheetServices& services,
                       EquippedItems& equipment);
  ~CharacterSheetWindow() override;

  // A 人物属性 data text: fills the window, replaces the equipment and asks
  // for 基础三属性. A text that is not a sheet is dropped.
  void fill(std::string_view dataText);
  void fill(const JsonDocument& data);

  SheetState state() const { return state_; }
  ItemHover& hover() { return hover_; }

 protected:
  bool mayClose() override;
  void escapePressed() override;

 private:
  // The labels of 分组框_属性_战力, in the order they stand.
  enum Line {
    Race,
    Gender,
    Partner,
    Cultivation,
    Realm,
    Fortune,
    Online,
    Talent,
    Health,
    Defence,
    Martial,
    Dao,
    Agility,
    Power,
    kLineCount
  };

  void buildControls();
  void showPortrait(const QString& relativePath);
  void showSlot(EquipSlot slot, const std::optional<std::string>& icon);
  void slotEntered(EquipSlot slot);
  void slotRightClicked(EquipSlot slot);

  SheetServices services_;
  EquippedItems& equipment_;
  ItemHover hover_;
  SheetState state_ = SheetState::Loading;
  bool closingByEscape_ = false;
  std::array<QLabel*, kLineCount> lines_{};
  std::array<ImageButton*, 3> slots_{};
  PictureBox* portrait_ = nullptr;
};

}  // namespace qinglan
