#include "app/zone_player.h"

#include <gtest/gtest.h>

#include "app/game_screen_wiring.h"
#include "core/server_session.h"
#include "shell/main_window.h"
#include "startup/settings.h"
#include "ui/image_button.h"
#include "ui/qt_ui_side.h"

namespace qinglan::test {

using std::chrono::seconds;

ZonePlayer::ZonePlayer(ZoneHarness& zone, const std::string& account, const std::string& name, int machine) {
  zone.player(account, name, machine)->close();
  const std::filesystem::path runDir = run_.path().toStdString();
  {
    Settings settings = Settings::inRunDirectory(runDir);
    const std::string web = "http://127.0.0.1:" + std::to_string(zone.httpPort());
    for (const char* key : {"网站API", "官网", "物品数据"}) settings.write("服务", key, web);
  }
  std::filesystem::create_directories(runDir / "资源/数据/战斗记录");
  app = std::make_unique<ClientApp>(ClientOptions{runDir, runDir / "lock"},
                                    ClientSeams{&dialogs, &zone.clock, &random_, [](int) {}, {}});
  app->hooks().openLogin = {};
  EXPECT_EQ(app->start(), std::nullopt);
  app->uiSide().setDirectHandler(MessageKind::Login, [this](const std::string& answer) {
    if (answer == "登陆成功") app->mainWindow().requestScreen(NextScreen::GameScreen);
  });
  EXPECT_TRUE(app->session()->connectZone("127.0.0.1", zone.gamePort()));
  EXPECT_TRUE(waitFor([&] { return app->session()->state() == ServerSession::State::Connected; }, seconds(10)));
  app->state().credentials = {account, "pw-" + account};
  app->sender().sendAs(app->state().credentials, "登录", {testMachineCode(machine)});
  EXPECT_TRUE(waitFor([&] { return screen() && !app->state().playerStatus.userGroup.empty(); }, seconds(10)));
}

ZonePlayer::~ZonePlayer() { app->session()->disconnectZone(); }

GameScreen* ZonePlayer::screen() { return app->gameScreen().screen(); }

void ZonePlayer::press(WindowId window, const char* name) {
  QWidget* button = control(window, name);
  ASSERT_NE(button, nullptr) << name;
  click(button);
  processEvents();
}

QString ZonePlayer::teamShown() {
  QStringList names;
  for (const char* button : {"超级按钮_队员1", "超级按钮_队员2", "超级按钮_队员3"}) {
    auto* b = control<ImageButton>(WindowId::Team, button);
    if (!b) return {};
    names << b->text();
  }
  return names.join(QLatin1Char('|'));
}

}  // namespace qinglan::test
