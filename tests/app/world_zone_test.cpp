// The world through the whole client against the practice zone itself,
// with the zone's runs shortened through its data: a run counted down and
// collected, the automatic runs going round, a team run that pays only who
// is still in the team, the script check lifted by the zone's code, and a
// boss hit by two players who both see its health fall.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <fstream>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "app/zone_player.h"
#include "protocol/json_document.h"
#include "protocol/random.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "social/team_window.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/qt_ui_side.h"
#include "ui/row_list.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"
#include "zone/content/content_file.h"
#include "zone/content/game_data_loader.h"
#include "zone_harness.h"

namespace qinglan {
namespace {

using std::chrono::seconds;

// The shipped content with a few values of one file changed (JSON paths to
// JSON values).
std::filesystem::path shortenedContent(const test::TempDir& dir,
                                       std::initializer_list<std::pair<const char*, const char*>> changes,
                                       const char* file = "world.json",
                                       std::initializer_list<std::pair<const char*, const char*>> worldChanges = {}) {
  const std::filesystem::path content = dir / "content";
  std::filesystem::copy(test::zoneContentDir(), content, std::filesystem::copy_options::recursive);
  auto change = [&](const char* name, std::initializer_list<std::pair<const char*, const char*>> values) {
    JsonDocument doc = JsonDocument::fromText(*zone::readWholeFile(content / name));
    for (const auto& [path, value] : values) doc.setJson(path, value);
    std::ofstream(content / name, std::ios::trunc) << doc.toText();
  };
  change(file, changes);
  if (worldChanges.size() > 0) change("world.json", worldChanges);
  return content;
}

// A client on the zone, with the world's ways about.
class Player : public test::ZonePlayer {
 public:
  using ZonePlayer::ZonePlayer;

  void goTo(const char* placeButton) {
    press(WindowId::GameScreen, "按钮_大陆");
    press(WindowId::WorldMap, placeButton);
    ASSERT_TRUE(windows().isOpen(WindowId::Boss));
  }
  Ticker& countdown() { return app->mainWindow().dungeonCheckTimer(); }
  // Waits for the zone's 副本_置状态 with this state; the test drives the ticks.
  bool stateArrives(const std::string& state) {
    const bool came =
        test::waitFor([&] { return app->state().activity.state == state && countdown().running(); }, seconds(10));
    countdown().stop();
    return came;
  }
  int resultRows() {
    RowList* misc = screen()->messages().misc().widget();
    int rows = 0;
    for (int r = 0; r < misc->rowCount(); ++r) rows += misc->text(r, 1) == "副本";
    return rows;
  }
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

TEST(WorldAgainstTheZone, ATeamRunPaysOnlyTheMembersStillInTheTeam) {
  test::TempDir dir;
  test::ZoneHarness zone(false);
  zone.options.contentDir = shortenedContent(dir, {{"历练/炼妖塔/时间", "2"}});
  zone.start();
  Player alice(zone, "qingyun01", "青云子", 1);
  Player bob(zone, "baihe02", "白鹤", 2);
  for (Player* p : {&alice, &bob}) {
    p->press(WindowId::GameScreen, "超级按钮_队伍");
    ASSERT_TRUE(test::waitFor([&] { return p->teamShown().startsWith("无"); }, seconds(10)));
  }
  alice.press(WindowId::Team, "按钮_创建队伍");
  ASSERT_TRUE(test::waitFor([&] { return alice.teamShown() == "青云子||"; }, seconds(10)));
  auto* leader = bob.control<EditBox>(WindowId::Team, "编辑框_队长道号");
  leader->clear();
  test::typeText(leader, QStringLiteral("青云子"));
  bob.press(WindowId::Team, "按钮_加入队伍");
  ASSERT_TRUE(test::waitFor([&] { return bob.teamShown() == "青云子|白鹤|"; }, seconds(10)));

  // A member who stays shares the run.
  alice.goTo("超级按钮_炼妖塔");
  alice.press(WindowId::Boss, "按钮_历练");
  ASSERT_TRUE(alice.stateArrives("炼妖塔"));
  ASSERT_TRUE(bob.stateArrives("队员"));
  later(zone, 2);
  for (int i = 0; i < 6; ++i) alice.countdown().fire();
  ASSERT_TRUE(test::waitFor([&] { return alice.resultRows() == 1 && bob.resultRows() == 1; }, seconds(10)));
  ASSERT_TRUE(bob.stateArrives("云游"));
  ASSERT_TRUE(alice.stateArrives("云游"));

  // A member who leaves during the run is let go at once, with nothing.
  alice.press(WindowId::Boss, "按钮_历练");
  ASSERT_TRUE(alice.stateArrives("炼妖塔"));
  ASSERT_TRUE(bob.stateArrives("队员"));
  bob.press(WindowId::Team, "按钮_离开队伍");
  ASSERT_TRUE(test::waitFor([&] { return bob.teamShown().startsWith("无"); }, seconds(10)));
  ASSERT_TRUE(bob.stateArrives("云游"));
  later(zone, 2);
  for (int i = 0; i < 6; ++i) alice.countdown().fire();
  ASSERT_TRUE(test::waitFor([&] { return alice.resultRows() == 2; }, seconds(10)));
  ASSERT_TRUE(alice.stateArrives("云游"));
  EXPECT_EQ(bob.resultRows(), 1);
}

TEST(WorldAgainstTheZone, TheScriptCheckIsLiftedByTheCodeTheZoneGave) {
  test::TempDir dir;
  test::ZoneHarness zone(false);
  zone.options.contentDir =
      shortenedContent(dir, {{"脚本检测/连续历练", "1"}}, "rules.json", {{"历练/炼妖塔/时间", "2"}});
  zone.start();
  Player alice(zone, "qingyun01", "青云子", 1);
  alice.goTo("超级按钮_炼妖塔");
  alice.press(WindowId::Boss, "按钮_历练");
  ASSERT_TRUE(alice.stateArrives("炼妖塔"));
  later(zone, 2);
  for (int i = 0; i < 6; ++i) alice.countdown().fire();
  ASSERT_TRUE(alice.stateArrives("云游"));

  // The next run raises the check with the zone's code.
  alice.press(WindowId::Boss, "按钮_历练");
  ASSERT_TRUE(test::waitFor([&] { return alice.app->state().scriptCheck.pending; }, seconds(10)));
  const std::string code = alice.app->state().scriptCheck.zoneCode;
  ASSERT_EQ(code.size(), 4u);
  alice.press(WindowId::Boss, "按钮_离开");
  alice.press(WindowId::GameScreen, "按钮_大陆");
  alice.press(WindowId::WorldMap, "超级按钮_闲云城");
  ASSERT_TRUE(alice.windows().isOpen(WindowId::ScriptCheck));
  EXPECT_EQ(alice.control<QLabel>(WindowId::ScriptCheck, "透明标签1")->text(),
            QStringLiteral("验证码：") + QString::fromStdString(code));
  auto* entry = alice.control<QLineEdit>(WindowId::ScriptCheck, "编辑框1");
  entry->setText(QString::fromStdString(code));
  alice.press(WindowId::ScriptCheck, "按钮1");
  EXPECT_FALSE(alice.app->state().scriptCheck.pending);

  // The zone took the code with the sheet: the run goes ahead.
  alice.goTo("超级按钮_炼妖塔");
  alice.press(WindowId::Boss, "按钮_历练");
  ASSERT_TRUE(alice.stateArrives("炼妖塔"));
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
