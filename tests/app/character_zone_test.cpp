// A player without a character creates one against the real practice zone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>

#include "account/character_creation_window.h"
#include "app/character_client.h"
#include "app/character_wiring.h"
#include "core/request_envelope.h"
#include "shell/main_window.h"
#include "support/loopback_http_server.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/qt_ui_side.h"
#include "zone/zone_harness.h"

namespace qinglan {
namespace {

TEST(CharacterCreationAgainstTheZone, NewPlayerCreatesACharacterAndMovesOn) {
  test::ZoneHarness zone;
  const SessionCredentials player{"qingyun", "pw-qingyun"};
  const std::string machine = test::testMachineCode(1);
  {
    auto registrar = zone.connect();
    ASSERT_EQ(registrar->registerAccount(player.account, player.password, machine), "注册成功，请牢记您的账号和密码。");
  }

  test::CharacterClient client(zone.clock, test::refusingBase());
  ClientApp& app = client.app();
  std::string signedIn;
  app.uiSide().setDirectHandler(MessageKind::Login, [&](const std::string& answer) {
    signedIn = answer;
    if (answer == "暂无角色") app.mainWindow().requestScreen(NextScreen::CharacterCreation);
  });
  client.startAndConnect(zone.gamePort());

  // What the login window does on 登录.
  app.state().credentials = player;
  app.sender().sendAs(player, "登录", {machine});
  ASSERT_TRUE(test::waitFor([&] { return app.characters().creationWindow() != nullptr; }, std::chrono::seconds(10)))
      << "signed in: " << signedIn;
  EXPECT_EQ(signedIn, "暂无角色");

  CharacterCreationWindow* window = app.characters().creationWindow();
  test::click(window->findChild<QWidget*>("选择框_男修"), {7, 14});
  auto* box = window->findChild<EditBox*>("编辑框_道号");
  QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(box, &focusIn);
  test::typeText(box, "青云子");
  client.dialogs.answerSystem(SystemAnswer::Yes);
  test::click(window->findChild<QPushButton*>("按钮_开启仙途"));

  ASSERT_TRUE(test::waitFor([&] { return client.gameScreensOpened == 1; }, std::chrono::seconds(10)));
  EXPECT_EQ(app.characters().creationWindow(), nullptr);
  EXPECT_EQ(app.state().nextScreen, NextScreen::GameScreen);
  ASSERT_EQ(client.dialogs.asked().size(), 1u);  // the question; no refusal
  EXPECT_EQ(client.dialogs.asked()[0].text, "当前道号：青云子\n当前选择为男修，是否开启修仙之路？");
}

}  // namespace
}  // namespace qinglan
