#pragma once
// The team window (titled "功法", as the game names it): the forming panel
// (join a leader by name, or create a team) while the player is in no
// team, else the member panel with the three member buttons, their
// avatars and the leave button. A click on a teammate opens the teammate
// window, a right-click asks to remove that member, a click on the
// player's own name toggles the character sheet. It asks for 队伍数据
// once, when it opens; every change arrives as a new 队伍数据.

#include <QImage>
#include <array>
#include <functional>
#include <string>

#include "social/team_rules.h"
#include "ui/form.h"

class QFrame;

namespace qinglan {

class Boxes;
class EditBox;
class ImageButton;
class RequestSender;
class Ticker;

struct TeamContext {
  WindowRegistry& windows;
  RequestSender& sender;
  const Boxes& boxes;
  std::function<QString()> ownName;    // the game screen's 标签_头像_道号
  std::function<void()> toggleSheet;   // what the game screen's avatar click does
  std::function<void()> openTeammate;  // the teammate window, closed and opened anew
  // Fetches the avatars of these names off the UI thread and hands them
  // to setAvatars; an empty name gets the empty picture.
  std::function<void(const std::array<std::string, 3>& names)> fetchAvatars;
};

class TeamWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{288, 190};     // 分组框_队伍
  static constexpr QPoint kOffset{368, 470};  // from the client's corner
  static constexpr int kAvatarDelayMs = 1000;

  // Sends 队伍数据.
  TeamWindow(TeamContext context, QWidget* owner);

  // 标签_队伍数据 with the last 队伍数据.
  void redraw(const JsonDocument& data);
  // The avatars of the member buttons, in their order.
  void setAvatars(const std::array<QImage, 3>& pictures);
  // 时钟_刷新头像.
  Ticker& avatarTimer() const { return *avatarTimer_; }
  std::array<std::string, 3> memberNames() const;

 protected:
  void escapePressed() override { close(); }

 private:
  void join();
  void clickMember(std::size_t index);
  void askKick(std::size_t index);
  void avatarTick();

  TeamContext context_;
  QFrame* forming_ = nullptr;
  QFrame* members_ = nullptr;
  EditBox* leaderName_ = nullptr;
  std::array<ImageButton*, 3> memberButtons_{};
  Ticker* avatarTimer_ = nullptr;
};

}  // namespace qinglan
