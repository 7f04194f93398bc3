#pragma once
// The service window "百晓通", a scene window with one of three keepers:
// the guide 百晓通 with the ranking page, the registry office 户部 with
// renaming and the password change, or the tomb 古墓 with its exploration,
// whose countdown outlives the window. 按钮_离开 or Esc leaves.

#include <QString>
#include <functional>
#include <string>

#include "shell/game_screen_actions.h"
#include "shell/scene_window.h"
#include "world/service_rules.h"

class QFrame;
class QLabel;

namespace qinglan {

class Boxes;
class EditBox;
class RequestSender;
class Ticker;

struct ServiceContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  RequestSender& sender;
  const Boxes& boxes;
  TombCountdown& tomb;                       // lives as long as the program
  std::function<std::string()> machineCode;  // computed as for signing in
  QString guidePage;                         // the ranking page's address
  WebPageFactory webPages;                   // none: the guide page is not shown
};

class ServiceWindow : public SceneWindow {
  Q_OBJECT
 public:
  ServiceWindow(ServiceContext context, const QString& keeper, QWidget* owner);

  const QString& keeper() const { return keeper_; }
  // The scene with the keeper's backdrop.
  void open();
  // 时钟_计时: the tomb's one-second tick.
  Ticker& tombTimer() const { return *tombTimer_; }

 private:
  void buildKeeper(const KeeperLayout& layout);
  void buildGuide(const QPoint& at);
  void buildRegistry(const QPoint& at);
  void buildTomb(const QPoint& at);
  void showBusiness(bool rename);
  // The registry office's question; true on its first button.
  bool confirmed(const std::optional<std::string>& question, std::string_view whenEmpty);
  void askRename();
  void askPasswordChange();
  void exploreTomb();
  void tombTick();

  ServiceContext context_;
  QString keeper_;
  QFrame* renamePanel_ = nullptr;
  QFrame* passwordPanel_ = nullptr;
  QLabel* businessHint_ = nullptr;
  EditBox* newName_ = nullptr;
  EditBox* newPassword_ = nullptr;
  QLabel* tombLabel_ = nullptr;
  Ticker* tombTimer_ = nullptr;
};

}  // namespace qinglan
