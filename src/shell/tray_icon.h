#pragma once
// The client's icon in the notification area: double click shows or hides
// the client, its menu's only item "退出" ends the program. Where the desktop
// has no tray host the icon simply does not appear.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace qinglan {

// What × does, as the settings window says it: with a tray host it puts the
// client into the tray; without one it asks whether to quit.
QString closeButtonRule(bool trayAvailable);
// The question × asks where there is no tray; the first of a run says why.
QString quitQuestion(bool firstOfRun);

class TrayIcon : public QObject {
  Q_OBJECT
 public:
  TrayIcon(const QIcon& icon, std::function<void()> toggle, std::function<void()> quit, QObject* parent = nullptr);
  ~TrayIcon() override;

  // Shows the icon, without a tooltip text.
  void show();
  // Whether a tray host is there to show the icon right now.
  bool available() const;
  QAction* quitAction() const { return quitAction_; }
  // What a double click does.
  void doubleClicked() { toggle_(); }

 private:
  std::unique_ptr<QMenu> menu_;
  QSystemTrayIcon* icon_;
  QAction* quitAction_;
  std::function<void()> toggle_;
};

}  // namespace qinglan
