// The client against the practice zone itself: a player with a character
// signs in, the game screen opens, and a cultivation round of the zone
// becomes a row of the cultivation list.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "core/request_envelope.h"
#include "protocol/random.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/qt_ui_side.h"
#include "ui/row_list.h"
#include "zone_harness.h"

namespace qinglan {
namespace {

TEST(GameScreenAgainstTheZone, ACreatedCharacterSignsInAndCultivates) {
  test::ZoneHarness zone;
  zone.player("qingyun01", "青云子", 1)->close();

  QTemporaryDir run;
  const std::filesystem::path runDir = run.path().toStdString();
  {
    Settings settings = Settings::inRunDirectory(runDir);
    const std::string web = "http://127.0.0.1:" + std::to_string(zone.httpPort());
    settings.write("服务", "网站API", web);
    settings.write("服务", "官网", web);
  }
  test::ScriptedDialogs dialogs;
  ScriptedRandom random;
  ClientApp client({runDir, runDir / "lock"}, {&dialogs, &zone.clock, &random, [](int) {}, {}});
  client.hooks().openLogin = {};  // this test connects the session itself
  ASSERT_EQ(client.start(), std::nullopt);

  std::string signedIn;
  client.uiSide().setDirectHandler(MessageKind::Login, [&](const std::string& answer) {
    signedIn = answer;
    if (answer == "登陆成功") client.mainWindow().requestScreen(NextScreen::GameScreen);
  });
  ASSERT_TRUE(client.session()->connectZone("127.0.0.1", zone.gamePort()));
  ASSERT_TRUE(test::waitFor([&] { return client.session()->state() == ServerSession::State::Connected; },
                            std::chrono::seconds(10)));
  client.state().credentials = {"qingyun01", "pw-qingyun01"};
  ASSERT_TRUE(client.sender().sendAs(client.state().credentials, "登录", {test::testMachineCode(1)}));

  ASSERT_TRUE(test::waitFor([&] { return client.gameScreen().screen() != nullptr; }, std::chrono::seconds(10)))
      << "sign-in answer: " << signedIn;
  GameScreen& screen = *client.gameScreen().screen();
  // The zone answers the screen's 基础三属性.
  auto* name = screen.findChild<QLabel*>("标签_头像_道号");
  ASSERT_TRUE(test::waitFor([&] { return name->text() == "青云子"; }, std::chrono::seconds(10)));

  zone.zone().tickNow();
  RowList* list = test::findControlAs<RowList>("超级列表框_修行消息");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(test::waitFor([&] { return list->rowCount() == 1; }, std::chrono::seconds(10)));
  EXPECT_TRUE(list->text(0, 1).contains("苍澜界灵气充裕，获得")) << list->text(0, 1).toStdString();
  EXPECT_EQ(list->text(0, 0).size(), 8);

  client.session()->disconnectZone();
}

}  // namespace
}  // namespace qinglan
