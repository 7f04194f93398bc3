// qinglan: the desktop client.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>
#include <cstdlib>
#include <unistd.h>

#include "app/client_app.h"
#include "app/screenshot.h"
#include "app/plugins.h"
#include "shell/main_window.h"
#include "startup/single_instance.h"
#include "ui/skin.h"
#include "ui/plugins.h"

int main(int argc, char** argv) {
  // Qt Multimedia's other backend crashes without a sound card.
  ::setenv("QT_MEDIA_BACKEND", "gstreamer", 1);
  if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  // No Qt::AA_ShareOpenGLContexts: it sets up OpenGL (under Xvfb, Mesa with
  // LLVM: some 50 MB) before the first paint. The browser plugin sets up the
  // shared context itself when the first web page loads it.
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("qinglan"));
  app.setQuitOnLastWindowClosed(false);  // hidden to the tray is still running
  qinglan::installKitFonts(app);

  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption runDir("run-dir", "Folder holding 配置.ini and 资源 (default: the program's folder).", "DIR");
  const QCommandLineOption screenshot("screenshot", "Save a picture of the screen to FILE after a moment, then end.",
                                      "FILE");
  const QCommandLineOption settings("show-settings", "Open the settings window at start (for screenshots).");
  parser.addOptions({runDir, screenshot, settings});
  parser.process(app);

  qinglan::ClientOptions options;
  options.runDir = QDir(parser.isSet(runDir) ? parser.value(runDir) : QCoreApplication::applicationDirPath())
                       .absolutePath()
                       .toStdString();
  options.lockDir = qinglan::defaultLockDirectory();
  qinglan::ClientSeams seams;
  seams.webPages = qinglan::webPagesFromPlugin(qinglan::pluginBesideProgram(qinglan::kWebPagePlugin));
  qinglan::ClientApp client(options, seams);
  if (auto exitCode = client.start()) return *exitCode;
  if (parser.isSet(settings)) client.openSettings(client.mainWindow().windowLayer());
  if (parser.isSet(screenshot)) qinglan::scheduleScreenshot(client.mainWindow(), parser.value(screenshot));
  return app.exec();
}
