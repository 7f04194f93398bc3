// The client of the idle benchmark: signs a new player in against a running
// practice zone, creates the character, leaves the game screen showing the
// chat room (or, with --view list, the cultivation list), and then does
// nothing. "idle ready" on stdout once it is there; with --state minimised
// or covered it first minimises itself or puts a window over itself.
//
//   bench_idle_client --resources DIR --web URL --account A [--view chat|list]
//                     [--state shown|minimised|covered] [--press CONTROL] [--picture FILE]

#include <malloc.h>
#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <cstdio>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "app/plugins.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "tour/auto_dialogs.h"
#include "tour/tour_steps.h"
#include "ui/skin.h"

using namespace qinglan;
using namespace qinglan::tour;

int main(int argc, char** argv) {
  // What the client's own main() does before anything else.
  ::mallopt(M_ARENA_MAX, 1);
  ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  ::setenv("QT_MEDIA_BACKEND", "gstreamer", 1);
  QApplication app(argc, argv);
  installKitFonts(app);

  QCommandLineParser parser;
  const QCommandLineOption resources("resources", "The 资源 folder.", "DIR");
  const QCommandLineOption web("web", "The zone's web address.", "URL");
  const QCommandLineOption account("account", "Account to register.", "A");
  const QCommandLineOption view("view", "chat or list.", "V", "chat");
  const QCommandLineOption state("state", "shown, minimised or covered.", "S", "shown");
  const QCommandLineOption picture("picture", "Save the screen to FILE once ready (to look at).", "FILE");
  const QCommandLineOption press("press", "Press this control of the game screen before idling.", "NAME");
  parser.addOptions({resources, web, account, view, state, picture, press});
  parser.process(app);

  QTemporaryDir run;
  QFile::link(QDir(parser.value(resources)).absolutePath(), QDir(run.path()).filePath(QStringLiteral("资源")));
  writeRunSettings(run, parser.value(web), parser.value(account));

  AutoDialogs dialogs;
  ClientSeams seams;
  seams.dialogs = &dialogs;
  seams.webPages = webPagesFromPlugin(QStringLiteral(QINGLAN_WEB_PLUGIN));
  ClientApp client({run.path().toStdString(), QDir(run.path()).filePath("lock").toStdString()}, seams);
  if (client.start()) return fail("start-up", dialogs);
  MainWindow& main = client.mainWindow();

  auto registerButton = [&] { return control<QPushButton>(main, "按钮_注册"); };
  if (!waitFor([&] { return registerButton() && registerButton()->isVisible(); }, 30000))
    return fail("connecting to the zone", dialogs);
  control<QLineEdit>(main, "编辑框_密码")->setText(QStringLiteral("idle-pass-01"));
  registerButton()->click();
  if (!waitFor([&] { return !dialogs.asked().filter("注册提示").isEmpty(); }, 10000))
    return fail("registering", dialogs);
  control<QPushButton>(main, "按钮_登录")->click();
  if (!waitFor(
          [&] {
            return client.windows().isOpen(WindowId::CharacterCreation) ||
                   client.windows().isOpen(WindowId::GameScreen);
          },
          10000))
    return fail("signing in", dialogs);
  if (client.windows().isOpen(WindowId::CharacterCreation)) {
    QWidget* creation = client.windows().find(WindowId::CharacterCreation);
    // One character per account: the account's number tells the names apart.
    const QString number = parser.value(account).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    control<QLineEdit>(*creation, "编辑框_道号")->setText(QStringLiteral("闲人") + number);
    control<QCheckBox>(*creation, "选择框_男修")->click();
    control<QPushButton>(*creation, "按钮_开启仙途")->click();
    if (!waitFor([&] { return client.windows().isOpen(WindowId::GameScreen); }, 10000))
      return fail("creating the character", dialogs);
  }
  GameScreen* screen = client.gameScreen().screen();
  if (!waitFor([&] { return !control<QLabel>(*screen, "标签_头像_道号")->text().isEmpty(); }, 10000))
    return fail("reading the character's attributes", dialogs);
  if (parser.value(view) == QStringLiteral("list")) control<QPushButton>(*screen, "按钮_修行消息")->click();
  // The page loads and the first rounds arrive.
  settle(3000);
  if (parser.isSet(press)) {
    clickOn(client, WindowId::GameScreen, parser.value(press).toUtf8().constData());
    settle(1000);
  }

  QWidget cover;
  if (parser.value(state) == QStringLiteral("minimised")) {
    main.showMinimized();
  } else if (parser.value(state) == QStringLiteral("covered")) {
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    cover.setGeometry(main.frameGeometry().adjusted(-8, -8, 8, 8));
    cover.show();
    cover.raise();
  }
  settle(500);
  if (parser.isSet(picture)) QGuiApplication::primaryScreen()->grabWindow(0).save(parser.value(picture), "PNG");
  std::puts("idle ready");
  std::fflush(stdout);
  return app.exec();
}
