// The world through the whole client against the practice zone itself,
// with the zone's runs shortened through its data: a run counted down and
// collected, the automatic runs going round, and a boss hit by two players
// who both see its health fall.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <fstream>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "core/json_document.h"
#include "core/random.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/qt_ui_side.h"
#include "ui/row_list.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"
#include "zone/game_data_loader.h"
#include "zone_harness.h"

namespace qinglan {
namespace {

using std::chrono::seconds;

// The shipped content with a few values changed (JSON paths to JSON values).
std::filesystem::path shortenedContent(const test::TempDir& dir,
                                       std::initializer_list<std::pair<const char*, const char*>> changes) {
  const std::filesystem::path content = dir / "content";
  std::filesystem::copy(test::zoneContentDir(), content, std::filesystem::copy_options::recursive);
  JsonDocument world = JsonDocument::fromText(*zone::readWholeFile(content / "world.json"));
  for (const auto& [path, value] : changes) world.setJson(path, value);
  std::ofstream(content / "world.json", std::ios::trunc) << world.toText();
  return content;
}

// A client in-process, signed in with a character made on the zone, on its
// game screen.
class Player {
 public:
  Player(test::ZoneHarness& zone, const std::string& account, const std::string& name, int machine) {
    zone.player(account, name, machine)->close();
    const std::filesystem::path runDir = run_.path().toStdString();
    {
      Settings settings = Settings::inRunDirectory(runDir);
      const std::string web = "http://127.0.0.1:" + std::to_string(zone.httpPort());
      settings.write("服务", "网站API", web);
      settings.write("服务", "官网", web);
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
    EXPECT_TRUE(test::waitFor([&] { return app->session()->state() == ServerSession::State::Connected; }, seconds(10)));
    app->state().credentials = {account, "pw-" + account};
    app->sender().sendAs(app->state().credentials, "登录", {test::testMachineCode(machine)});
    EXPECT_TRUE(test::waitFor([&] { return screen() && !app->state().playerStatus.userGroup.empty(); }, seconds(10)));
  }
  ~Player() { app->session()->disconnectZone(); }

  GameScreen* screen() { return app->gameScreen().screen(); }
  WindowRegistry& windows() { return app->windows(); }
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
  void goTo(const char* placeButton) {
    press(WindowId::GameScreen, "按钮_大陆");
    press(WindowId::WorldMap, placeButton);
    ASSERT_TRUE(windows().isOpen(WindowId::Boss));
  }
  Ticker& countdown() { return app->mainWindow().dungeonCheckTimer(); }
  // Waits for the zone's 副本_置状态 with this state; the test drives the ticks.
  bool stateArrives(const std::string& state) {
    const bool came = test::waitFor(
        [&] { return app->state().activity.state == state && countdown().running(); }, seconds(10));
    countdown().stop();
    return came;
  }
  int resultRows() {
    RowList* misc = screen()->messages().misc().widget();
    int rows = 0;
    for (int r = 0; r < misc->rowCount(); ++r) rows += misc->text(r, 1) == "副本";
    return rows;
  }

  test::ScriptedDialogs dialogs;
  std::unique_ptr<ClientApp> app;

 private:
  QTemporaryDir run_;
  ScriptedRandom random_;
};

void later(test::ZoneHarness& zone, int secondsLater) {
  DateTime at = zone.clock.now();
  at.minute += secondsLater / 60 + 1;
  zone.clock.set(at);
}

TEST(WorldAgainstTheZone, ARunIsCountedDownAndCollectedAndTheAutomaticRunsGoRound) {
  test::TempDir dir;
  test::ZoneHarness zone(false);
  zone.options.contentDir = shortenedContent(dir, {{"历练/炼妖塔/时间", "2"}});
  zone.start();
  Player player(zone, "qingyun01", "青云子", 1);

  player.goTo("超级按钮_炼妖塔");
  player.press(WindowId::Boss, "按钮_历练");
  ASSERT_TRUE(player.stateArrives("炼妖塔"));
  EXPECT_EQ(player.app->state().activity.seconds, 2);
  player.countdown().fire();
  EXPECT_EQ(player.screen()->statusLine()->text(), "状态：炼妖塔  时间：0分1秒");
  later(zone, 2);
  // 0, then four seconds of waiting: the fourth asks for the result.
  for (int i = 0; i < 5; ++i) player.countdown().fire();
  EXPECT_EQ(player.screen()->statusLine()->text(), "状态：炼妖塔  等待结算");
  // The zone pays and sets the player idle again.
  ASSERT_TRUE(test::waitFor([&] { return player.resultRows() == 1; }, seconds(10)));
  ASSERT_TRUE(player.stateArrives("云游"));
  const RowList* misc = player.screen()->messages().misc().widget();
  EXPECT_TRUE(misc->text(misc->rowCount() - 1, 2).contains("【炼妖塔】历练归来")) << misc->text(0, 2).toStdString();
  player.press(WindowId::Boss, "按钮_离开");

  // The zone's characters are premium: the automatic runs are there.
  player.press(WindowId::GameScreen, "按钮_高阶用户");
  player.control<QComboBox>(WindowId::GameScreen, "组合框_选择副本")->setCurrentText("炼妖塔");
  auto* automatic = player.control<QCheckBox>(WindowId::GameScreen, "选择框_自动副本");
  test::click(automatic, {8, automatic->height() / 2});
  ASSERT_TRUE(automatic->isChecked());
  Ticker& autoTimer = player.screen()->dungeonTimer();
  for (int run = 2; run <= 3; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(autoTimer.running());
    autoTimer.fire();
    ASSERT_TRUE(player.stateArrives("炼妖塔"));
    later(zone, 2);
    for (int i = 0; i < 6; ++i) player.countdown().fire();
    ASSERT_TRUE(test::waitFor([&] { return player.resultRows() == run; }, seconds(10)));
    EXPECT_EQ(autoTimer.period(), 3000);
  }
}

TEST(WorldAgainstTheZone, TwoPlayersHitTheDragonAndBothSeeItsHealthFall) {
  test::TempDir dir;
  test::ZoneHarness zone(false);
  zone.options.contentDir = shortenedContent(dir, {{"BOSS/龙/血量", "1000"}});
  zone.start();
  Player alice(zone, "qingyun01", "青云子", 1);
  Player bob(zone, "baihe02", "白鹤", 2);
  alice.goTo("超级按钮_龙");
  bob.goTo("超级按钮_龙");
  auto health = [](Player& p) { return p.control<QLabel>(WindowId::Boss, "标签_BOSS血量")->text(); };
  auto bar = [](Player& p) { return p.control(WindowId::Boss, "分组框_血槽")->width(); };
  ASSERT_TRUE(test::waitFor([&] { return health(alice) == "1000/1000" && health(bob) == "1000/1000"; }, seconds(10)));
  EXPECT_EQ(bar(alice), 890);

  alice.press(WindowId::Boss, "按钮_历练");
  ASSERT_TRUE(test::waitFor([&] { return health(alice) != "1000/1000" && health(bob) != "1000/1000"; }, seconds(10)));
  const QString afterAlice = health(alice);
  EXPECT_EQ(health(bob), afterAlice);
  EXPECT_LT(bar(bob), 890);
  const int barAfterAlice = bar(bob);

  bob.press(WindowId::Boss, "按钮_历练");
  ASSERT_TRUE(test::waitFor([&] { return health(alice) != afterAlice && health(bob) != afterAlice; }, seconds(10)));
  EXPECT_EQ(health(alice), health(bob));
  EXPECT_LT(bar(alice), barAfterAlice);
}

}  // namespace
}  // namespace qinglan
