#pragma once
// The town 闲云城, a scene window: a square of characters, each leading to
// a service, some keeping office hours by the local weekday and hour read
// when the window opens. A click that leads somewhere opens that window
// over the game screen and closes the town; 按钮_离开 or Esc leaves.

#include <QString>
#include <map>

#include "protocol/clock.h"
#include "shell/scene_window.h"
#include "world/town_doors.h"
#include "world/town_rules.h"

class QLabel;

namespace qinglan {

class Boxes;
class PictureBox;

struct TownContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  const Boxes& boxes;
  const Clock& clock;
  const TownDoors& doors;
};

class TownWindow : public SceneWindow {
  Q_OBJECT
 public:
  static constexpr int kCloudLevel = 150;

  TownWindow(TownContext context, QWidget* owner);

  // The scene, and who is in by the clock.
  void open();

 private:
  void addCharacter(TownCharacter who, const QRect& figure);
  void showOfficeHours(const TownTime& at);
  void visit(TownCharacter who);

  TownContext context_;
  std::map<TownCharacter, PictureBox*> figures_;
  std::map<TownCharacter, QLabel*> names_;
  QLabel* time_ = nullptr;
};

}  // namespace qinglan
