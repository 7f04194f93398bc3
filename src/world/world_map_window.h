#pragma once
// The world map "活动": the continent (the backdrop 地图_背景 shows through
// 图片框_底图 at opacity 0) with a button per place. A place button sets the
// activity place, closes the map and opens the boss window; the town button
// guards the way to 闲云城 with the script check and the 邪心值 rule.

#include <functional>

#include "core/activity_state.h"
#include "core/player_status.h"
#include "ui/form.h"
#include "world/script_check_state.h"

namespace qinglan {

class Boxes;
class MainWindow;
class PictureBox;

struct WorldMapContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  const Boxes& boxes;
  const PlayerStatus& status;
  ActivityState& activity;
  const ScriptCheckState& scriptCheck;
  // Each given the map's owner (the game screen).
  std::function<void(QWidget* owner)> openBoss;
  std::function<void(QWidget* owner)> openScriptCheck;
  // The game screen's own town entry (按钮_闲云城).
  std::function<void()> enterTown;
};

class WorldMapWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{1024, 768};

  // Laid over the owner at the client's corner; the game screen's function
  // bar hides.
  WorldMapWindow(WorldMapContext context, QWidget* owner);

  PictureBox* ground() const { return ground_; }

 protected:
  void escapePressed() override { leave(); }

 private:
  void choose(const QString& place);
  void townClicked();
  // 按钮_离开 and Esc: the scene closes with the map.
  void leave();

  WorldMapContext context_;
  PictureBox* ground_ = nullptr;
};

}  // namespace qinglan
