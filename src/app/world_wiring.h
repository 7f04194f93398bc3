#pragma once
// The world in the running client: the game screen's 按钮_大陆 opens the
// world map, a place opens the boss window, the town button the script
// check; 标签_BOSS血量 redraws the bar; the main window's 时钟_副本验证 runs
// the dungeon countdown on the game screen's status line whichever window
// is open, and restarts the automatic runs.

#include "app/feed_hooks.h"
#include "shell/game_screen_actions.h"

class QWidget;

namespace qinglan {

class BossWindow;
class Boxes;
class ClientState;
class MailboxBoard;
class MainWindow;
class Random;
class RequestSender;
class WindowRegistry;

class WorldWiring {
 public:
  // Fills the game screen's worldMap action, the BOSS血量 mailbox and the
  // script-check flag of the misc feed.
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    ClientState& state;
    WindowRegistry& windows;
    MailboxBoard& mailboxes;
    MainWindow& mainWindow;
    Boxes& boxes;
    RequestSender& sender;
    Random& random;
    GameScreenActions& actions;  // the world map's is filled here
    FeedHooks& feed;             // and what a script check sets off
  };

  explicit WorldWiring(Services services);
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
  Services services_;
};

}  // namespace qinglan
