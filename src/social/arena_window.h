#pragma once
// The arena "闲云城": the five places of the ranking with their holders'
// avatars, a challenge by place, 超级按钮_演武榜 to ask again, 按钮_离开.
// A scene window entered from the town's arena keeper.

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "shell/scene_window.h"

class QPushButton;

namespace qinglan {

class Boxes;
class RequestSender;
class Ticker;

struct ArenaContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  RequestSender& sender;
  const Boxes& boxes;
  // Fetches the avatar of a 道号 (an empty one too) and hands it to `done`
  // on the UI thread, unless the window is gone by then.
  std::function<void(const std::string& name, std::function<void(const QImage&)> done)> fetchAvatar;
};

class ArenaWindow : public SceneWindow {
  Q_OBJECT
 public:
  ArenaWindow(ArenaContext context, QWidget* owner);

  // The scene and the first 演武榜数据.
  void open();
  // Mailbox 标签_演武榜数据 with the slot's text.
  void showRanking(const std::string& dataText);
  // 时钟_刷新头像.
  Ticker& avatarTimer() const { return *avatarTimer_; }

 private:
  void fetchAvatars();
  void challenge(std::size_t place);

  ArenaContext context_;
  std::array<QPushButton*, 5> places_{};
  Ticker* avatarTimer_ = nullptr;
};

}  // namespace qinglan
