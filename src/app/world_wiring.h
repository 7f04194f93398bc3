#pragma once
// The world in the running client: the game screen's 按钮_大陆 opens the
// world map, a place opens the boss window, the town button the script
// check; 标签_BOSS血量 redraws the bar; the main window's 时钟_副本验证 runs
// the dungeon countdown on the game screen's status line whichever window
// is open, and restarts the automatic runs.

class QWidget;

namespace qinglan {

class BossWindow;
class ClientApp;

class WorldWiring {
 public:
  // Fills the game screen's worldMap action, the BOSS血量 mailbox and the
  // script-check flag of the misc feed.
  explicit WorldWiring(ClientApp& app);
  WorldWiring(const WorldWiring&) = delete;
  WorldWiring& operator=(const WorldWiring&) = delete;

  // 副本_置状态 arrived: the activity state and seconds taken, the
  // countdown started at one second.
  void startCountdown();
  // One tick of 时钟_副本验证.
  void countdownTick();

  void openWorldMap(QWidget* owner);
  void openBoss(QWidget* owner);
  void openScriptCheck(QWidget* owner);
  BossWindow* bossWindow() const;

 private:
  ClientApp& app_;
};

}  // namespace qinglan
