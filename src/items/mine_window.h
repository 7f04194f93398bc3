#pragma once
// The spirit-stone mine "闲云城", a scene window behind the town's foreman:
// for 180 seconds a stone jumps about the play area and each click on it
// earns 1 to 5 stones; at the end the player claims the run's stones
// (挖矿游戏) or plays again.

#include "items/mine_rules.h"
#include "shell/scene_window.h"

class QFrame;
class QLabel;
class QPushButton;

namespace qinglan {

class Boxes;
class ImageButton;
class Random;
class RequestSender;
class Ticker;

struct MineContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  const Boxes& boxes;
  RequestSender& sender;
  Random& random;
};

class MineWindow : public SceneWindow {
  Q_OBJECT
 public:
  static constexpr std::string_view kBackdrop = "灵石矿_背景";
  static constexpr QRect kPlayArea{24, 216, 920, 408};
  static constexpr int kFirstSide = 60;

  MineWindow(MineContext context, QWidget* owner);

  void open();
  Ticker& timer() const { return *timer_; }
  const MineRun& run() const { return run_; }

 private:
  void buildControls();
  void startPressed();
  void stoneClicked();
  void tick();
  void placeStone(const StonePlace& place);

  MineContext context_;
  MineRun run_;
  QFrame* area_ = nullptr;
  QPushButton* start_ = nullptr;
  ImageButton* stone_ = nullptr;
  QLabel* score_ = nullptr;
  QLabel* countdown_ = nullptr;
  Ticker* timer_ = nullptr;
};

}  // namespace qinglan
