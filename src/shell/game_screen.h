#pragma once
// The game screen "游戏界面": the hub after signing in, laid over the whole
// main window. The header, the function bar, the message area (chat room or
// one of the two message lists), the side buttons and the row of large
// buttons that open the feature windows, the automatic dungeon and the
// notice timer. A close asked for by the system is refused; the sign-off
// closes it.

#include <filesystem>
#include <memory>
#include <string>

#include "core/activity_state.h"
#include "core/inbound_slots.h"
#include "core/player_status.h"
#include "shell/game_screen_actions.h"
#include "shell/game_screen_header.h"
#include "shell/message_area.h"
#include "ui/form.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace qinglan {

class Boxes;
class MainWindow;
class RequestSender;
class Ticker;

struct GameScreenContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  RequestSender& sender;
  const Boxes& boxes;
  const PlayerStatus& status;
  ActivityState& activity;
  PendingNotice& pendingNotice;
  std::filesystem::path dataDir;  // battle records live below it
  std::string guidePage;          // 攻略页
  GameScreenActions actions;
  WebPageFactory webPages;  // may be empty: no chat page then
};

// Closes the windows that lie over the message area (the sheet, a
// teammate, the bag, skills, team, cultivation): a scene takes the screen,
// and they would stand over it, unrelated to it.
void closeOverlayWindows(WindowRegistry& windows);

class GameScreen : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{1024, 768};
  // Wide enough for the lists' columns (920 pixels) and a scroll bar.
  static constexpr QRect kMessageArea{10, 196, 936, 420};

  // Laid inside owner (the main window's window layer), hidden until shown.
  GameScreen(GameScreenContext context, QWidget* owner);
  ~GameScreen() override;

  // The chat room: the page at this address in 浏览框_闲云聊天室, the lists
  // hidden on the panel's rectangle, the panel shown.
  void openChatRoom(const QString& address);
  const QString& chatRoomAddress() const { return chatAddress_; }

  // The three side buttons' switch: the world map closes, then the one
  // element is shown.
  void switchMessageArea(MessageElement element);
  // 按钮_闲云城: the 邪心值 guard, then the town with the message area hidden.
  // The world map's town button enters the same way.
  void enterTown();
  // Hides the chat room and both lists and closes the windows over them
  // (a scene window is opening).
  void hideMessageArea();
  void setFunctionBarShown(bool shown);

  // Name, health and bar, and whether 按钮_高阶用户 is offered.
  void showHeader(const HeaderView& view);
  GameScreenHeader& header() { return header_; }
  MessageArea& messages() { return messages_; }

  // 时钟_副本: one automatic dungeon request per start.
  Ticker& dungeonTimer() const { return *dungeonTimer_; }
  // 时钟_信息框: shows the pending notice.
  Ticker& noticeTimer() const { return *noticeTimer_; }
  bool autoDungeonTicked() const;
  // 标签_状态, the dungeon countdown's line.
  QLabel* statusLine() const { return statusLine_; }
  // Its panel shows only while there is a line to show.
  void setStatusLine(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildFunctionBar();
  void buildSideButtons();
  void buildLargeButtons();
  void buildAutoDungeon();
  void buildDailyTasks();
  void toggle(WindowId id, const WindowOpener& open);
  void open(const WindowOpener& open);
  void openService();
  void openActivityPage();
  void openWorldMap();
  void autoDungeonClicked(bool ticked);
  void dungeonTick();
  void noticeTick();
  void askRestart();
  void openGuide();
  void readBattleRecord(int row);

  GameScreenContext context_;
  GameScreenHeader header_;
  MessageArea messages_;
  QString chatAddress_;
  QFrame* functionBar_ = nullptr;
  QFrame* autoDungeonPanel_ = nullptr;
  QComboBox* dungeonChoice_ = nullptr;
  QCheckBox* autoDungeon_ = nullptr;
  QFrame* dailyTasks_ = nullptr;
  QPushButton* premiumButton_ = nullptr;
  QFrame* statusPanel_ = nullptr;
  QLabel* statusLine_ = nullptr;
  Ticker* dungeonTimer_ = nullptr;
  Ticker* noticeTimer_ = nullptr;
};

}  // namespace qinglan
