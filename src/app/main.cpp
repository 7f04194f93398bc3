// qinglan: the desktop client.

#include <malloc.h>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

#include <unistd.h>
#include <cstdlib>
#include <string_view>

#include "app/client_app.h"
#include "app/plugins.h"
#include "app/screenshot.h"
#include "shell/main_window.h"
#include "startup/build_info.h"
#include "startup/client_paths.h"
#include "startup/single_instance.h"
#include "ui/accessibility.h"
#include "ui/kit_style.h"
#include "ui/plugins.h"
#include "ui/skin.h"
#include "ui/translations.h"
#include "updater_digest.h"

int main(int argc, char** argv) {
  // One malloc arena, given back to the system early: the worker threads
  // (the cloud decoding, the connection, the web fetches) would each keep an
  // arena of their own holding megabytes freed long ago, and the client never
  // allocates enough at once from several threads for one arena to slow it.
  ::mallopt(M_ARENA_MAX, 1);
  ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  // Qt Multimedia's other backend crashes without a sound card.
  ::setenv("QT_MEDIA_BACKEND", "gstreamer", 1);
  if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  // Help needs no screen: it works in a terminal without a display too.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h" || arg == "-?" || arg == "--help-all")
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // No Qt::AA_ShareOpenGLContexts: it sets up OpenGL (under Xvfb, Mesa with
  // LLVM: some 50 MB) before the first paint. The browser plugin sets up the
  // shared context itself when the first web page loads it.
  qinglan::useWholeScaleFactors();
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("qinglan"));
  app.setDesktopFileName(QStringLiteral("qinglan"));  // the icon and name of qinglan.desktop
  app.setQuitOnLastWindowClosed(false);               // hidden to the tray is still running
  qinglan::installKitFonts(app);
  qinglan::installKitStyle(app);
  qinglan::installKitAccessibility();
  qinglan::installQtTranslations(app);

  QCommandLineParser parser;
  parser.addHelpOption();
  parser.setApplicationDescription(
      "青岚录, an online idle role-playing game.\n"
      "A development build runs from its own folder (配置.ini and 资源 beside the program); an installed\n"
      "one reads 资源 from share/qinglan and keeps 配置.ini in $XDG_CONFIG_HOME/qinglan and battle\n"
      "records in $XDG_DATA_HOME/qinglan.");
  const QCommandLineOption runDir("run-dir", "Keep 配置.ini, 资源 and battle records in DIR instead.", "DIR");
  const QCommandLineOption screenshot("screenshot", "Save a picture of the screen to FILE after a moment, then end.",
                                      "FILE");
  const QCommandLineOption settings("show-settings", "Open the settings window at start (for screenshots).");
  parser.addOptions({runDir, screenshot, settings});
  parser.process(app);

  std::optional<std::filesystem::path> chosenRunDir;
  if (parser.isSet(runDir)) chosenRunDir = QDir(parser.value(runDir)).absolutePath().toStdString();
  const qinglan::ClientPaths paths =
      qinglan::resolveClientPaths(qinglan::programFile(), chosenRunDir, qinglan::processPathEnvironment());
  if (paths.installed) qinglan::prepareUserFolders(paths);

  qinglan::ClientOptions options;
  options.runDir = paths.config;
  options.lockDir = qinglan::defaultLockDirectory();
  options.paths = paths;
  options.updaterDigest = QINGLAN_UPDATER_DIGEST;
  qinglan::ClientSeams seams;
  seams.webPages = qinglan::webPagesFromPlugin(qinglan::pluginBesideProgram(qinglan::kWebPagePlugin));
  qinglan::ClientApp client(options, seams);
  if (auto exitCode = client.start()) return *exitCode;
  if (parser.isSet(settings)) client.openSettings(client.mainWindow().windowLayer());
  if (parser.isSet(screenshot)) qinglan::scheduleScreenshot(client.mainWindow(), parser.value(screenshot));
  return app.exec();
}
