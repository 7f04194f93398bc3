// From the start of the client to "暂无角色" against a real practice zone
// in the test process: the web API, the agreement, the zone check with the
// published digest, registration and sign-in.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <sstream>

#include "login_client.h"
#include "shell/main_window.h"
#include "startup/build_info.h"
#include "support/temp_dir.h"
#include "ui/edit_box.h"
#include "zone/server/zone.h"
#include "zone_harness.h"

namespace qinglan {
namespace {

using test::control;

TEST(LoginAgainstThePracticeZone, RegisterSignInAndReachCharacterCreation) {
  FixedClock clock({2024, 3, 15, 10, 0, 0});
  ScriptedRandom zoneRandom;
  test::TempDir data;
  std::ostringstream log;
  zone::ZoneSetup setup;
  setup.options.http = {"127.0.0.1", 0};
  setup.options.game = {"127.0.0.1", 0};
  setup.options.dataDir = data.path() / "data";
  setup.options.contentDir = QINGLAN_ZONE_CONTENT_DIR;
  setup.options.clientPath = programFile();  // publishes this program's digest
  setup.clock = &clock;
  setup.random = &zoneRandom;
  setup.log = &log;
  setup.autoTick = false;
  setup.limits.kdfIterations = 1000;
  auto started = zone::Zone::start(std::move(setup));
  ASSERT_TRUE(started) << started.error();
  std::unique_ptr<zone::Zone> practice = started.take();

  test::LoginClient client(clock);
  client.useWebHost("http://127.0.0.1:" + std::to_string(practice->httpPort()));
  client.start();
  ASSERT_TRUE(test::waitForSignInButtons());
  EXPECT_TRUE(control<QLabel>("标签_公告")->text().startsWith("【青岚录练习区公告】"));
  EXPECT_TRUE(
      test::waitFor([] { return control<QLabel>("标签_连接信息")->text() == "已连接青岚录练习区，祝道友仙途顺遂。"; }));
  EXPECT_TRUE(control<QLabel>("标签_大区状态")->text().contains("服务器状态：开启服务   延迟："));

  // The agreement, read to the end and accepted.
  ASSERT_TRUE(test::waitFor([] { return !control<TextBox>("编辑框_协议")->toPlainText().isEmpty(); }));
  test::click(control("按钮_协议"));
  control<QScrollBar>("滚动条_协议显示")->setValue(100);
  test::click(control("按钮_同意"));
  ASSERT_TRUE(control<QCheckBox>("选择框_协议")->isChecked());

  control<EditBox>("编辑框_账号")->setText("青岚test1");
  control<EditBox>("编辑框_密码")->setText("pw-123456");
  test::click(control("按钮_注册"));  // confirmed: the scripted boxes answer 0
  ASSERT_TRUE(test::waitFor([&] { return client.dialogs.asked().size() == 2; }, std::chrono::seconds(10)));
  EXPECT_EQ(client.dialogs.asked()[1].title, "注册提示");
  EXPECT_EQ(client.dialogs.asked()[1].text, "注册成功，请牢记您的账号和密码。");

  test::click(control("按钮_登录"));
  ASSERT_TRUE(test::waitFor([&] { return client.characterCreations == 1; }, std::chrono::seconds(10)));
  EXPECT_EQ(client.app().state().nextScreen, NextScreen::CharacterCreation);
  EXPECT_EQ(client.app().state().credentials.account, "青岚test1");
  test::processEvents();
  EXPECT_EQ(client.window(), nullptr);
  EXPECT_EQ(client.dialogs.asked().size(), 2u);
}

// The account signs in elsewhere: the zone signs this client off and keeps
// its connection open. The reopened login window's zone check stops that
// connection and connects again (a second, passing sign-off), the zone greets
// the new connection, and through all of it the reason stays on the window.
TEST(LoginAgainstThePracticeZone, SignedOffByASignInElsewhereTheReasonStays) {
  test::ZoneHarness zone(false);
  zone.options.clientPath = programFile();  // publishes this program's digest
  zone.start();
  zone.player("qingyun01", "青云子", 1)->close();

  test::LoginClient client(zone.clock);
  client.useWebHost("http://127.0.0.1:" + std::to_string(zone.httpPort()));
  client.setSetting("协议", "协议", "同意");
  client.start();
  ASSERT_TRUE(test::waitForSignInButtons());
  control<EditBox>("编辑框_账号")->setText("qingyun01");
  control<EditBox>("编辑框_密码")->setText("pw-qingyun01");
  test::click(control("按钮_登录"));
  ASSERT_TRUE(test::waitFor([&] { return client.gameScreens == 1; }, std::chrono::seconds(10)));
  ASSERT_EQ(client.window(), nullptr);

  auto elsewhere = zone.connect();
  ASSERT_EQ(elsewhere->signIn("qingyun01", "pw-qingyun01", test::testMachineCode(2)), "登陆成功");

  // Back on a login window whose buttons a new connection's handshake showed.
  ASSERT_TRUE(test::waitFor([&] { return client.window() != nullptr; }, std::chrono::seconds(10)));
  ASSERT_TRUE(test::waitForSignInButtons());
  // Its greeting came before the answer to this request.
  ASSERT_TRUE(client.app().sender().sendAs({"", ""}, "注册", {test::testMachineCode(3)}));
  ASSERT_TRUE(test::waitFor([&] { return client.dialogs.asked().size() == 1; }, std::chrono::seconds(10)));
  EXPECT_EQ(client.dialogs.asked()[0].title, "注册提示");
  EXPECT_EQ(control<QLabel>("标签_连接信息")->text().toStdString(),
            "您的账号已在别处登录，您已被迫下线。\n\n时间：2024年3月15日10时");
  EXPECT_TRUE(control<QLabel>("标签_大区状态")->text().contains("服务器状态：开启服务   延迟："));
  EXPECT_EQ(client.gameScreens, 1);
}

}  // namespace
}  // namespace qinglan
