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

#include "shell/game_screen_actions.h"

namespace qinglan {

class BackgroundJobs;
class ClientApp;
class GameScreen;
struct FeedContext;

class GameScreenWiring {
 public:
  // Fills the client's hooks (openGameScreen, startNoticeTimer) and the
  // mailboxes 标签_基础三属性, 标签_修炼消息 and 标签_杂项消息反馈.
  GameScreenWiring(ClientApp& app, WebPageFactory webPages);
  ~GameScreenWiring();
  GameScreenWiring(const GameScreenWiring&) = delete;
  GameScreenWiring& operator=(const GameScreenWiring&) = delete;

  // What the screen's buttons open; set before the screen opens. Settings
  // and the guide page are filled here.
  GameScreenActions& actions() { return actions_; }
  // The forge window's light effect, run on a 强化 result while it is open.
  void setForgeLight(std::function<void()> start) { forgeLight_ = std::move(start); }
  // What a 杂项消息 of kind "脚本检测" does besides its row and notice.
  void setScriptCheckRaise(std::function<void(const std::string& code)> raise) { scriptCheckRaise_ = std::move(raise); }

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

  ClientApp& app_;
  WebPageFactory webPages_;
  GameScreenActions actions_;
  std::function<void()> forgeLight_;
  std::function<void(const std::string& code)> scriptCheckRaise_;
  QPointer<GameScreen> screen_;
  std::uint64_t openings_ = 0;
  std::uint64_t avatarRequests_ = 0;
  // Last, so it goes first: workers still running are cut off from this
  // object before anything their continuations touch is gone.
  std::unique_ptr<BackgroundJobs> jobs_;
};

}  // namespace qinglan
