// The one test that shows a real web page: the chat room loads its address,
// with the account and the salted password digest, into the browser on the
// game screen; the browser comes from the plugin the client loads then.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <mutex>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "app/plugins.h"
#include "protocol/random.h"
#include "protocol/wire_codec.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"

namespace qinglan {
namespace {

bool webEngineLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

TEST(ChatRoomPage, LoadsTheAddressWithTheAccountAndDigest) {
  std::mutex mutex;
  std::string user, pass;
  test::LoopbackHttpServer web([&](httplib::Server& s) {
    s.Get("/", [&](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      user = req.get_param_value("user");
      pass = req.get_param_value("pass");
      res.set_content("<html><body>闲云聊天室</body></html>", "text/html; charset=utf-8");
    });
  });
  QTemporaryDir run;
  const std::filesystem::path runDir = run.path().toStdString();
  Settings::inRunDirectory(runDir).write("服务", "网站API", web.base());
  test::ScriptedDialogs dialogs;
  FixedClock clock({2024, 6, 1, 7, 5, 9});
  ScriptedRandom random;
  ClientApp client({runDir, runDir / "lock"},
                   {&dialogs, &clock, &random, [](int) {}, webPagesFromPlugin(QStringLiteral(QINGLAN_WEB_PLUGIN))});
  ASSERT_EQ(client.start(), std::nullopt);
  EXPECT_FALSE(webEngineLoaded()) << "the login window needs no browser";
  client.state().credentials = {"青云 子&x=1", "secret"};
  client.mainWindow().requestScreen(NextScreen::GameScreen);
  ASSERT_TRUE(test::waitFor([&] { return client.gameScreen().screen() != nullptr; }));
  EXPECT_TRUE(webEngineLoaded());

  auto* view = client.gameScreen().screen()->findChild<QWidget*>("浏览框_闲云聊天室");
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(view->metaObject()->className(), "qinglan::WebView");
  EXPECT_EQ(view->parentWidget()->objectName(), "分组框_聊天室");
  EXPECT_TRUE(view->isVisible());
  ASSERT_TRUE(test::waitFor(
      [&] {
        std::lock_guard lock(mutex);
        return !pass.empty();
      },
      std::chrono::seconds(60)));
  std::lock_guard lock(mutex);
  EXPECT_EQ(user, "青云 子&x=1");
  EXPECT_EQ(pass, md5Hex("secret青岚"));
}

}  // namespace
}  // namespace qinglan
