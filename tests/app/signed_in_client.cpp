#include "signed_in_client.h"

#include <gtest/gtest.h>

#include "app/game_screen_wiring.h"
#include "core/server_session.h"
#include "shell/main_window.h"
#include "startup/settings.h"
#include "support/ui_driver.h"
#include "ui/qt_ui_side.h"

namespace qinglan::test {

using std::chrono::seconds;

SignedInClient::SignedInClient(ZoneHarness& zone, const std::string& account) {
  Settings settings = Settings::inRunDirectory(runDir());
  const std::string web = "http://127.0.0.1:" + std::to_string(zone.httpPort());
  settings.write("服务", "网站API", web);
  settings.write("服务", "官网", web);
  settings.write("服务", "物品数据", web);  // the catalogue the item menus read
  app_ = std::make_unique<ClientApp>(ClientOptions{runDir(), runDir() / "lock"},
                                     ClientSeams{&dialogs, &zone.clock, &random_, [](int) {}, {}});
  app_->hooks().openLogin = {};  // the test connects the session itself
  EXPECT_EQ(app_->start(), std::nullopt);
  app_->uiSide().setDirectHandler(MessageKind::Login, [this](const std::string& answer) {
    if (answer == "登陆成功") app_->mainWindow().requestScreen(NextScreen::GameScreen);
  });
  EXPECT_TRUE(app_->session()->connectZone("127.0.0.1", zone.gamePort()));
  EXPECT_TRUE(waitFor([&] { return app_->session()->state() == ServerSession::State::Connected; }, seconds(10)));
  app_->state().credentials = {account, "pw-" + account};
  app_->sender().sendAs(app_->state().credentials, "登录", {testMachineCode(1)});
  EXPECT_TRUE(waitFor([&] { return app_->gameScreen().screen() != nullptr; }, seconds(10)));
}

SignedInClient::~SignedInClient() {
  app_->session()->disconnectZone();
  app_->quit();
  app_.reset();
  processEvents();
}

bool SignedInClient::asked(const QString& title, const QString& part) const {
  for (const auto& a : dialogs.asked())
    if (a.title == title && a.text.contains(part)) return true;
  return false;
}

}  // namespace qinglan::test
