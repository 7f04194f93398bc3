#include "app/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace qinglan {

void scheduleScreenshot(QWidget& mainWindow, const QString& file, int delayMs) {
  QTimer::singleShot(delayMs, &mainWindow, [&mainWindow, file] {
    QPixmap picture;
    if (QScreen* screen = mainWindow.screen(); screen && QGuiApplication::platformName() == "xcb")
      picture = screen->grabWindow(0);
    if (picture.isNull()) picture = mainWindow.grab();
    QCoreApplication::exit(picture.save(file, "PNG") ? 0 : 1);
  });
}

}  // namespace qinglan
