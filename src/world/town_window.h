#pragma once
// The town 闲云城, a scene window: a square of characters, each leading to
// a service, some keeping office hours by the local weekday and hour read
// when the window opens. A click that leads somewhere opens that window
// over the game screen and closes the town; 按钮_离开 or Esc leaves.

#include <QString>
#include <map>

#include "core/clock.h"
#include "ui/form.h"
#include "world/town_doors.h"
#include "world/town_rules.h"

class QLabel;

namespace qinglan {

class Boxes;
class MainWindow;
class PictureBox;

struct TownContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  const Boxes& boxes;
  const Clock& clock;
  const TownDoors& doors;
};

class TownWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{1024, 768};
  static constexpr int kCloudLevel = 150;

  TownWindow(TownContext context, QWidget* owner);

  // The scene: backdrop and clouds, no function bar, the client's corner,
  // and who is in by the clock.
  void open();
  // Scene close, then the window closes.
  void leave();

 protected:
  void escapePressed() override { leave(); }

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
