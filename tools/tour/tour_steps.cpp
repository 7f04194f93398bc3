#include "tour/tour_steps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "items/item_hover.h"
#include "startup/settings.h"
#include "ui/accessibility.h"
#include "ui/placement.h"
#include "ui/tooltip_window.h"

namespace qinglan::tour {

bool waitFor(const std::function<bool()>& condition, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void settle(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

namespace {

// Every picture's window is walked as assistive technology sees it.
bool allNamed(QWidget& window, const char* file) {
  const QStringList unnamed = unnamedControls(window);
  if (unnamed.isEmpty()) return true;
  std::fprintf(stderr, "tour: %s has controls without a name: %s\n", file,
               unnamed.join(QStringLiteral(", ")).toUtf8().constData());
  return false;
}

}  // namespace

bool save(QWidget& window, const QDir& out, const char* file) {
  const QString path = out.filePath(QString::fromUtf8(file));
  const bool ok = window.grab().save(path, "PNG");
  std::printf("%s %s\n", ok ? "saved" : "could not save", path.toUtf8().constData());
  return allNamed(window, file) && ok;
}

bool saveScreen(QWidget& window, const QDir& out, const char* file) {
  const QRect area = window.frameGeometry();
  const QString path = out.filePath(QString::fromUtf8(file));
  const bool ok = QGuiApplication::primaryScreen()
                      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                      .save(path, "PNG");
  std::printf("%s %s\n", ok ? "saved" : "could not save", path.toUtf8().constData());
  return allNamed(window, file) && ok;
}

namespace {

QRect onScreen(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

}  // namespace

QString placementProblem(QWidget& main, QWidget& window) {
  const QRect placed = onScreen(window);
  if (!onScreen(main).contains(placed)) return QStringLiteral("it leaves the main window");
  for (const QRect& control : markedControlRects(main, &window)) {
    const QRect controlOnScreen(main.mapToGlobal(control.topLeft()), control.size());
    if (placed.intersects(controlOnScreen))
      return QStringLiteral("it covers the control at %1,%2").arg(control.x()).arg(control.y());
  }
  return {};
}

QString tooltipProblem(ClientApp& client, QWidget& main, const QRect& item) {
  TooltipWindow* tooltip = client.tooltip().window();
  if (!tooltip || !tooltip->isVisible()) return QStringLiteral("no tooltip shown");
  const QRect placed = tooltip->frameGeometry();
  if (!onScreen(main).contains(placed)) return QStringLiteral("the tooltip leaves the main window");
  if (placed.intersects(item)) return QStringLiteral("the tooltip covers the hovered item");
  for (const QRect& control : markedControlRects(main))
    if (placed.intersects(QRect(main.mapToGlobal(control.topLeft()), control.size())))
      return QStringLiteral("the tooltip covers the control at %1,%2").arg(control.x()).arg(control.y());
  return {};
}

bool checked(const char* picture, const QString& problem) {
  if (problem.isEmpty()) {
    std::printf("checked %s\n", picture);
    return true;
  }
  std::fprintf(stderr, "tour: %s is wrong: %s\n", picture, problem.toUtf8().constData());
  return false;
}

int fail(const char* step, const AutoDialogs& dialogs) {
  std::fprintf(stderr, "tour: stopped at %s\n", step);
  for (const QString& asked : dialogs.asked()) std::fprintf(stderr, "  asked: %s\n", asked.toUtf8().constData());
  return 1;
}

bool clickOn(ClientApp& client, WindowId window, const char* name) {
  QWidget* target = windowControl(client, window, name);
  if (!target) return false;
  QTest::mouseClick(target, Qt::LeftButton);
  return true;
}

bool enterTown(ClientApp& client) {
  return clickOn(client, WindowId::GameScreen, "按钮_闲云城") &&
         waitFor([&] { return client.windows().isOpen(WindowId::Town); }, 5000);
}

void writeRunSettings(const QTemporaryDir& run, const QString& web, const QString& account) {
  Settings settings = Settings::inRunDirectory(run.path().toStdString());
  for (const char* key : {"网站API", "官网", "测试网站", "物品数据"}) settings.write("服务", key, web.toStdString());
  settings.write("协议", "协议", "同意");
  settings.write("设置", "账户", account.toStdString());
}

}  // namespace qinglan::tour
