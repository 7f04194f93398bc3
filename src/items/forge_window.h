#pragma once
// The forge "法宝", 百宝仙's scene window: the bag's treasures, the forge
// slot they are placed in, refining and repairing. A refinement locks the
// window (no leaving, the buttons hidden) until its outcome's light effect
// has played and the outcome is shown, or until the watchdog gives up
// waiting for an answer.

#include <string>

#include "items/bag_rules.h"
#include "items/bag_views.h"
#include "items/forge_light.h"
#include "items/item_hover.h"
#include "items/item_view_services.h"
#include "shell/scene_window.h"

class QPushButton;

namespace qinglan {

class IconList;
class ImageButton;
class PictureBox;
class Random;
class Ticker;
struct ForgeOutcome;

struct ForgeContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  ItemViewServices services;
  ForgeOutcome& outcome;  // the feed stores each 强化 result here
  Random& random;         // the slot's shaking
};

class ForgeWindow : public SceneWindow {
  Q_OBJECT
 public:
  // 超级按钮_强化修理栏 at rest.
  static constexpr QRect kSlot{400, 236, 150, 150};

  ForgeWindow(ForgeContext context, QWidget* owner);
  ~ForgeWindow() override;

  // The scene, and 灵石_背包 for the treasure list.
  void open();
  // The treasure list from the latest 灵石_背包.
  void redraw(const BagSnapshot& snapshot);
  // A 强化 result arrived: the glow plays, then the outcome is shown.
  void startLightEffect();

  // The bag slot number in the forge slot; empty text when it is empty.
  const std::string& forgeSlot() const { return forgeSlot_; }
  bool closable() const { return closable_; }
  const ForgeLight& light() const { return light_; }
  Ticker& animationTimer() const { return *animation_; }
  Ticker& watchdog() const { return *watchdog_; }
  ItemHover& hover() { return hover_; }

 protected:
  bool mayClose() override { return closable_; }

 private:
  void buildControls();
  void treasureClicked(int index);
  void treasureEntered(int index);
  void slotEntered();
  void emptySlot();
  void refine();
  void repair();
  // The treasure's name, or nothing (and the "请放入正确的法宝。" notice)
  // for an empty slot.
  std::optional<std::string> slotTreasureName(std::string_view title);
  void lock(bool locked);
  void watchdogFired();
  void lightTick();
  void finish();
  const ItemRecord* slotRecord() const;

  ForgeContext context_;
  ItemHover hover_;
  BagGrid bag_;  // the forge's own copy of the bag
  std::string forgeSlot_;
  bool closable_ = true;
  ForgeLight light_;
  IconList* treasures_ = nullptr;
  ImageButton* slot_ = nullptr;
  PictureBox* glow_ = nullptr;
  QPushButton* refineButton_ = nullptr;
  QPushButton* repairButton_ = nullptr;
  QPushButton* leaveButton_ = nullptr;
  Ticker* animation_ = nullptr;
  Ticker* watchdog_ = nullptr;
};

}  // namespace qinglan
