#pragma once
// The game screen in the running client: opening it in order, its header
// from 基础三属性 with the avatar fetched in the background, the message
// feed's mailboxes, the notice timer, and the feature windows it reaches
// through its actions.

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "app/client_hooks.h"
#include "app/feed_hooks.h"
#include "startup/client_paths.h"

#include "shell/game_screen_actions.h"

namespace qinglan {

class BackgroundJobs;
class Boxes;
class ClientState;
class Clock;
struct FeedContext;
class GameScreen;
class MailboxBoard;
class MainWindow;
class Random;
class RequestSender;
class ResourcePaths;
class SharedTooltip;
class SoundPlayer;
class WindowRegistry;
class WorkerTally;

class GameScreenWiring {
 public:
  // Fills the client's hooks (openGameScreen, startNoticeTimer) and the
  // mailboxes 标签_基础三属性, 标签_修炼消息 and 标签_杂项消息反馈.
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    ClientState& state;
    WindowRegistry& windows;
    MailboxBoard& mailboxes;
    MainWindow& mainWindow;
    Boxes& boxes;
    RequestSender& sender;
    const ResourcePaths& resources;
    SharedTooltip& tooltip;
    SoundPlayer& sounds;
    const Clock& clock;
    Random& random;
    const ClientPaths& paths;
    ClientHooks& hooks;  // openGameScreen and the notice timer are filled here
    std::shared_ptr<WorkerTally> workers;
    std::function<void(QWidget* owner)> openSettings;
    std::function<void()> restart;
  };

  GameScreenWiring(Services services, WebPageFactory webPages);
  ~GameScreenWiring();
  GameScreenWiring(const GameScreenWiring&) = delete;
  GameScreenWiring& operator=(const GameScreenWiring&) = delete;

  // What the screen's buttons open; set before the screen opens. Settings
  // and the guide page are filled here.
  GameScreenActions& actions() { return actions_; }
  // What feed rows set off in other windows; set before the screen opens.
  FeedHooks& feedHooks() { return feed_; }

  // The open game screen, if any.
  GameScreen* screen() const;
  // Downloads (avatar, price list) still under way on their worker threads.
  std::size_t backgroundWork() const;

 private:
  void open();
  void showHeader();
  void fetchAvatar(const std::string& name);
  void startShopDownload();
  FeedContext feedContext() const;

  Services services_;
  WebPageFactory webPages_;
  GameScreenActions actions_;
  FeedHooks feed_;
  QPointer<GameScreen> screen_;
  std::uint64_t openings_ = 0;
  std::uint64_t avatarRequests_ = 0;
  // Last, so it goes first: workers still running are cut off from this
  // object before anything their continuations touch is gone.
  std::unique_ptr<BackgroundJobs> jobs_;
};

}  // namespace qinglan
