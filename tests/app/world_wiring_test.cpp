// The world in the whole client against a fake zone: 按钮_大陆 to a place,
// the boss's health only while its window is open, the dungeon countdown on
// the status line from the main window's timer whatever window is open, the
// automatic runs, a team member's wait, and the zone raising the script
// check.

#include "app/world_wiring.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "protocol/json_document.h"
#include "protocol/random.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "support/fake_zone.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/row_list.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"
#include "world/boss_window.h"

namespace qinglan {
namespace {

class WorldWiringTest : public ::testing::Test {
 protected:
  WorldWiringTest() : clock_({2024, 6, 1, 7, 5, 9}), zone_(clock_), web_([](httplib::Server&) {}) {
    Settings settings = Settings::inRunDirectory(runDir());
    for (const char* key : {"网站API", "官网"}) settings.write("服务", key, web_.base());
    std::filesystem::create_directories(runDir() / "资源/数据/战斗记录");
    client_ = std::make_unique<ClientApp>(ClientOptions{runDir(), runDir() / "lock"},
                                          ClientSeams{&dialogs_, &clock_, &random_, [](int) {}, {}});
    client_->hooks().openLogin = {};
    EXPECT_EQ(client_->start(), std::nullopt);
    EXPECT_TRUE(client_->session()->connectZone("127.0.0.1", zone_.port()));
    EXPECT_TRUE(zone_.waitForClient());
    EXPECT_TRUE(test::waitFor([&] { return client_->session()->state() == ServerSession::State::Connected; }));
    client_->state().credentials = {"qingyun", "secret"};
    client_->mainWindow().requestScreen(NextScreen::GameScreen);
    EXPECT_TRUE(test::waitFor([&] { return screen() != nullptr; }));
  }

  std::filesystem::path runDir() const { return run_.path().toStdString(); }
  GameScreen* screen() { return client_->gameScreen().screen(); }
  WindowRegistry& windows() { return client_->windows(); }
  Ticker& countdown() { return client_->mainWindow().dungeonCheckTimer(); }
  QString statusLine() { return screen()->statusLine()->text(); }
  template <typename T = QWidget>
  T* control(WindowId window, const char* name) {
    QWidget* open = windows().find(window);
    return open ? open->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  void press(WindowId window, const char* name) {
    QWidget* button = control(window, name);
    ASSERT_NE(button, nullptr) << name;
    test::click(button);
    test::processEvents();
  }
  // A 副本_置状态 from the zone; the countdown is then driven by the test.
  void dungeonState(const std::string& name, const std::string& time) {
    zone_.send("副本_置状态", R"({"副本名称":")" + name + R"(","时间":")" + time + R"("})");
    ASSERT_TRUE(test::waitFor([&] { return countdown().running() && client_->state().activity.state == name; }));
    EXPECT_EQ(countdown().period(), 1000);
    countdown().stop();
  }
  // Requests of this type the zone got so far, as documents.
  std::vector<JsonDocument> requests(std::string_view type) {
    std::vector<JsonDocument> found;
    for (const auto& json : zone_.requests()) {
      JsonDocument doc = JsonDocument::fromText(json);
      if (doc.text("类型") == type) found.push_back(std::move(doc));
    }
    return found;
  }

  QTemporaryDir run_;
  FixedClock clock_;
  test::FakeZone zone_;
  test::LoopbackHttpServer web_;
  test::ScriptedDialogs dialogs_;
  ScriptedRandom random_;
  std::unique_ptr<ClientApp> client_;
};

TEST_F(WorldWiringTest, TheContinentLeadsToAPlaceWhoseBossHealthShowsWhileItIsOpen) {
  press(WindowId::GameScreen, "按钮_大陆");
  ASSERT_TRUE(windows().isOpen(WindowId::WorldMap));
  EXPECT_EQ(client_->mainWindow().cloudLevel(), 30);
  press(WindowId::WorldMap, "超级按钮_龙");
  EXPECT_FALSE(windows().isOpen(WindowId::WorldMap));
  ASSERT_TRUE(windows().isOpen(WindowId::Boss));
  ASSERT_TRUE(test::waitFor([&] { return !requests("取BOSS血量").empty(); }));
  EXPECT_EQ(requests("取BOSS血量")[0].text("数据/BOSS名"), "龙");

  zone_.send("BOSS血量", R"({"上限":"20000","剩余":"10000"})");
  auto* text = control<QLabel>(WindowId::Boss, "标签_BOSS血量");
  ASSERT_TRUE(test::waitFor([&] { return text->text() == "10000/20000"; }));
  EXPECT_EQ(control(WindowId::Boss, "分组框_血槽")->width(), 445);

  press(WindowId::Boss, "按钮_离开");
  EXPECT_FALSE(windows().isOpen(WindowId::Boss));
  // Dropped while the window is closed: the slot keeps the last one.
  zone_.send("BOSS血量", R"({"上限":"20000","剩余":"1"})");
  zone_.send("信息框", "之后");
  ASSERT_TRUE(test::waitFor([&] { return client_->state().pendingNotice.text == "之后" || dialogs_.asked().size(); }));
  EXPECT_EQ(client_->state().inbound.bossHealth.text(), R"({"上限":"20000","剩余":"10000"})");
}

TEST_F(WorldWiringTest, ARunCountsDownWhateverWindowIsOpenAndTheAutomaticRunsGoOn) {
  // A premium player ticks the automatic runs at the tower.
  screen()->showHeader(HeaderView{"青云子", "10/10", 233, true});
  press(WindowId::GameScreen, "按钮_高阶用户");
  control<QComboBox>(WindowId::GameScreen, "组合框_选择副本")->setCurrentText("炼妖塔");
  auto* automatic = control<QCheckBox>(WindowId::GameScreen, "选择框_自动副本");
  test::click(automatic, {8, automatic->height() / 2});
  ASSERT_TRUE(automatic->isChecked());
  Ticker& autoTimer = screen()->dungeonTimer();
  ASSERT_TRUE(autoTimer.running());
  autoTimer.fire();
  ASSERT_TRUE(test::waitFor([&] { return requests("副本_置状态").size() == 1; }));
  EXPECT_EQ(requests("副本_置状态")[0].text("数据/副本名称"), "炼妖塔");
  EXPECT_EQ(client_->state().activity.place, "炼妖塔");

  dungeonState("炼妖塔", "3");
  // The boss window lies over the screen now; the line still counts down.
  press(WindowId::GameScreen, "按钮_大陆");
  press(WindowId::WorldMap, "超级按钮_白马湖");
  ASSERT_TRUE(windows().isOpen(WindowId::Boss));
  const std::vector<QString> expected{"状态：炼妖塔  时间：0分2秒", "状态：炼妖塔  时间：0分1秒",
                                      "状态：炼妖塔  时间：0分1秒", "状态：炼妖塔  等待结算",
                                      "状态：炼妖塔  等待结算",     "状态：炼妖塔  等待结算",
                                      "状态：炼妖塔  等待结算"};
  for (std::size_t tick = 0; tick < expected.size(); ++tick) {
    EXPECT_TRUE(requests("副本_取结果").empty()) << tick;
    countdown().fire();
    EXPECT_EQ(statusLine(), expected[tick]) << tick;
  }
  ASSERT_TRUE(test::waitFor([&] { return requests("副本_取结果").size() == 1; }));
  EXPECT_EQ(requests("副本_取结果")[0].text("数据/副本名称"), "炼妖塔");
  EXPECT_FALSE(countdown().running());
  EXPECT_EQ(autoTimer.period(), 3000);

  // The zone answers idle; the next automatic run goes in again.
  dungeonState("云游", "0");
  countdown().fire();
  EXPECT_EQ(statusLine(), "状态：云游");
  autoTimer.fire();
  ASSERT_TRUE(test::waitFor([&] { return requests("副本_置状态").size() == 2; }));
  EXPECT_EQ(requests("副本_置状态")[1].text("数据/副本名称"), "炼妖塔");

  // Unticked: the result of a run starts nothing more.
  test::click(automatic, {8, automatic->height() / 2});
  dungeonState("炼妖塔", "0");
  for (int i = 0; i < 4; ++i) countdown().fire();
  ASSERT_TRUE(test::waitFor([&] { return requests("副本_取结果").size() == 2; }));
  EXPECT_FALSE(autoTimer.running());
}

TEST_F(WorldWiringTest, ATeamMemberWaitsForTheLeader) {
  dungeonState("队员", "5");
  for (int i = 0; i < 4; ++i) countdown().fire();
  EXPECT_EQ(statusLine(), "状态：队员  时间：0分1秒");
  for (int i = 0; i < 30; ++i) countdown().fire();
  EXPECT_EQ(statusLine(), "状态：队员  待队长操作");
  EXPECT_EQ(client_->state().activity.seconds, -20);
  test::processEvents();
  EXPECT_TRUE(requests("副本_取结果").empty());
  // The leader's result ends the wait.
  dungeonState("云游", "0");
  countdown().fire();
  EXPECT_EQ(statusLine(), "状态：云游");
}

TEST_F(WorldWiringTest, TheZoneRaisesTheScriptCheckAndPassingItOpensTheTown) {
  int towns = 0;
  // The screen takes its actions when it opens.
  client_->gameScreen().actions().town = [&](QWidget*) { ++towns; };
  QPointer<GameScreen> first = screen();
  client_->mainWindow().requestScreen(NextScreen::GameScreen);
  ASSERT_TRUE(test::waitFor([&] { return first.isNull() && screen() != nullptr; }));
  zone_.send("杂项消息", R"({"类型":"脚本检测","内容":"请完成脚本检测"})");
  ASSERT_TRUE(test::waitFor([&] { return client_->state().scriptCheck.pending; }));
  EXPECT_EQ(screen()->messages().misc().widget()->rowCount(), 1);

  press(WindowId::GameScreen, "按钮_大陆");
  press(WindowId::WorldMap, "超级按钮_闲云城");
  ASSERT_TRUE(windows().isOpen(WindowId::ScriptCheck));
  EXPECT_EQ(towns, 0);
  const std::string code = client_->state().scriptCheck.code;
  ASSERT_EQ(code.size(), 4u);
  auto* entry = control<QLineEdit>(WindowId::ScriptCheck, "编辑框1");
  entry->setText(QString::fromStdString(code));
  press(WindowId::ScriptCheck, "按钮1");
  EXPECT_FALSE(client_->state().scriptCheck.pending);
  EXPECT_FALSE(windows().isOpen(WindowId::ScriptCheck));
  press(WindowId::WorldMap, "超级按钮_闲云城");
  EXPECT_EQ(towns, 1);
}

// The zone names its code: the window shows that one, and the answer goes
// back with the sheet the zone's text asks for.
TEST_F(WorldWiringTest, TheZonesCodeIsShownAndSentBackWithTheSheet) {
  zone_.send("杂项消息", R"({"类型":"脚本检测","内容":"请完成脚本检测","验证码":"aA1Z"})");
  ASSERT_TRUE(test::waitFor([&] { return client_->state().scriptCheck.pending; }));
  press(WindowId::GameScreen, "按钮_大陆");
  press(WindowId::WorldMap, "超级按钮_闲云城");
  ASSERT_TRUE(windows().isOpen(WindowId::ScriptCheck));
  EXPECT_EQ(control<QLabel>(WindowId::ScriptCheck, "透明标签1")->text(), "验证码：aA1Z");
  auto* entry = control<QLineEdit>(WindowId::ScriptCheck, "编辑框1");
  entry->setText(QStringLiteral("aa1z"));
  press(WindowId::ScriptCheck, "按钮1");
  EXPECT_TRUE(client_->state().scriptCheck.pending);
  entry->setText(QStringLiteral("aA1Z"));
  press(WindowId::ScriptCheck, "按钮1");
  EXPECT_FALSE(client_->state().scriptCheck.pending);
  EXPECT_EQ(dialogs_.asked().back().text, "验证码错误。");
  ASSERT_TRUE(test::waitFor([&] { return !requests("人物属性").empty(); }));
  const JsonDocument sheet = requests("人物属性").back();
  EXPECT_EQ(sheet.text("数据/验证码"), "aA1Z");
  EXPECT_EQ(sheet.text("数据/账号"), "qingyun");
}

}  // namespace
}  // namespace qinglan
