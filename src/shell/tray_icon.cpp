#include "shell/tray_icon.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include "ui/skin.h"

namespace qinglan {

QString closeButtonRule(bool trayAvailable) {
  return trayAvailable ? QStringLiteral("关闭按钮（×）：收进系统托盘，从托盘菜单“退出”结束游戏。")
                       : QStringLiteral("关闭按钮（×）：询问是否退出游戏（当前桌面没有系统托盘）。");
}

QString quitQuestion(bool firstOfRun) {
  return firstOfRun ? QStringLiteral("当前桌面没有系统托盘，青岚录无法收进托盘。\n是否退出青岚录？")
                    : QStringLiteral("是否退出青岚录？");
}

TrayIcon::TrayIcon(const QIcon& icon, std::function<void()> toggle, std::function<void()> quit, QObject* parent)
    : QObject(parent),
      menu_(std::make_unique<QMenu>()),
      icon_(new QSystemTrayIcon(icon, this)),
      toggle_(std::move(toggle)) {
  menu_->setObjectName(QStringLiteral("托盘菜单"));
  applySkin(*menu_);
  quitAction_ = menu_->addAction(QStringLiteral("退出"));
  quitAction_->setObjectName(QStringLiteral("退出"));
  connect(quitAction_, &QAction::triggered, this, [quit = std::move(quit)] { quit(); });
  icon_->setContextMenu(menu_.get());
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick) doubleClicked();
  });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::show() {
  if (QSystemTrayIcon::isSystemTrayAvailable()) icon_->show();
}

bool TrayIcon::available() const { return QSystemTrayIcon::isSystemTrayAvailable() && icon_->isVisible(); }

}  // namespace qinglan
