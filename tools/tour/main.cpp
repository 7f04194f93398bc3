// qinglan-tour: signs a new player in against a running practice zone,
// creates the character, and saves pictures of the login window, character
// creation, the game screen, the character sheet, the bag (the quantity
// prompt over it, an item's tooltip, the equipped treasure's tooltip on the
// sheet), the town on a weekday and a weekend, the registry office with a
// rename and its question, the tomb counting down, the shop (a sword
// bought through the prompt, the stone tab), the forge at rest, its light
// half-way and its outcome, a trade with a second player half-way, the
// alchemy room with a loaded furnace, the mine during a run, the arena, the
// cultivation window's duel, the marriage broker, the residence by day and
// by night, the skills window, a team of two with a
// teammate's attributes, the sect hall before and after joining, the world
// map, a boss with its health bar, a run counting down on the status line,
// the tribulation's backdrop, the login window after a sign-in elsewhere
// signed the player off and the updater's window, and of boxes shown for real over
// the client (a notice, the creation question, the notice of a sale over the
// bag, the rename question, the purchase notice, the refine question), so the look can be reviewed without clicking
// through by hand. Runs on a real (virtual) X screen: boxes, the prompt and
// the tooltips are windows of their own, photographed from the screen.
//
//   qinglan-tour --resources DIR --out DIR [--web URL] [--account A]
//                [--password P] [--name N]
#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

#include "app/alchemy_wiring.h"
#include "app/bag_wiring.h"
#include "app/client_app.h"
#include "app/forge_wiring.h"
#include "app/game_screen_wiring.h"
#include "app/meeting_wiring.h"
#include "app/mine_wiring.h"
#include "app/plugins.h"
#include "app/town_wiring.h"
#include "core/request_envelope.h"
#include "items/bag_window.h"
#include "items/forge_window.h"
#include "items/item_hover.h"
#include "items/mine_window.h"
#include "items/quantity_prompt.h"
#include "protocol/clock.h"
#include "protocol/json_document.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/settings_window.h"
#include "startup/settings.h"
#include "tour/auto_dialogs.h"
#include "tour/contact_sheet.h"
#include "tour/feature_tours.h"
#include "tour/tour_steps.h"
#include "ui/accessibility.h"
#include "ui/edit_box.h"
#include "ui/icon_list.h"
#include "ui/image_button.h"
#include "ui/kit_style.h"
#include "ui/plugins.h"
#include "ui/row_list.h"
#include "ui/skin.h"
#include "ui/ticker.h"
#include "ui/tooltip_window.h"
#include "ui/translations.h"
#include "ui/window_registry.h"
#include "updater/updater_window.h"
#include "world/service_window.h"

namespace {

using namespace qinglan;
using namespace qinglan::tour;

// The bag's cell holding this item, in the grid's coordinates; nothing when
// it is not there.
std::optional<QPoint> cellOf(BagWindow& bag, const std::string& id) {
  auto* grid = control<IconList>(bag, "图标列表框_背包");
  for (int i = 0; i < grid->cellCount(); ++i) {
    const ItemRecord* record = bagRecord(bag.grid(), grid->cell(i).slot);
    if (record && record->id == id) return grid->visualRect(grid->model()->index(i, 0)).center();
  }
  return std::nullopt;
}

// The town on a working Tuesday morning and on a Sunday evening (the
// office hours read a clock of the tour's own: the session's key needs the
// real date), the registry office with a rename, and the tomb counting.
int tourTown(ClientApp& client, tour::AutoDialogs& dialogs, const QDir& out, const QString& newName) {
  client.windows().close(WindowId::CharacterSheet);
  // The starter pack holds the rename card (the bag's visit opened it).
  if (dialogs.asked().filter(QStringLiteral("改名卡")).isEmpty()) {
    client.sender().send("物品_使用出售", {"打开", "1", "1"});
    if (!waitFor([&] { return !dialogs.asked().filter(QStringLiteral("改名卡")).isEmpty(); }, 10000))
      return fail("opening the starter pack", dialogs);
  }

  FixedClock tuesday({2024, 3, 19, 10, 0, 0});
  FixedClock sunday({2024, 3, 24, 20, 0, 0});
  MainWindow& main = client.mainWindow();
  client.town().setOfficeClock(&tuesday);
  if (!enterTown(client)) return fail("entering the town", dialogs);
  settle(500);
  save(main, out, "town-weekday.png");

  if (!clickOn(client, WindowId::Town, "图片框_户部") ||
      !waitFor([&] { return client.windows().isOpen(WindowId::Service); }, 5000))
    return fail("visiting the registry office", dialogs);
  clickOn(client, WindowId::Service, "按钮_改名业务");
  windowControl<QLineEdit>(client, WindowId::Service, "编辑框_道号_改名")->setText(newName);
  settle(300);
  save(main, out, "registry.png");
  dialogs.photograph(QStringLiteral("户部"), QStringLiteral("registry-question.png"));
  clickOn(client, WindowId::Service, "按钮_修改道号");
  auto* name = windowControl<QLabel>(client, WindowId::GameScreen, "标签_头像_道号");
  if (!waitFor([&] { return name->text() == newName; }, 10000)) return fail("renaming", dialogs);
  settle(300);
  save(main, out, "registry-renamed.png");
  clickOn(client, WindowId::Service, "按钮_离开");

  client.town().setOfficeClock(&sunday);
  if (!enterTown(client)) return fail("entering the town on a Sunday", dialogs);
  settle(500);
  save(main, out, "town-weekend.png");
  clickOn(client, WindowId::Town, "按钮_离开");

  client.town().setOfficeClock(&tuesday);
  if (!enterTown(client) || !clickOn(client, WindowId::Town, "图片框_茅山弟子") ||
      !waitFor([&] { return client.windows().isOpen(WindowId::Service); }, 5000))
    return fail("visiting the tomb", dialogs);
  clickOn(client, WindowId::Service, "按钮_探索古墓");
  auto* service = qobject_cast<ServiceWindow*>(client.windows().find(WindowId::Service));
  for (int tick = 0; tick < 3; ++tick) service->tombTimer().fire();
  settle(300);
  save(main, out, "tomb.png");
  clickOn(client, WindowId::Service, "按钮_离开");
  client.town().setOfficeClock(nullptr);
  return 0;
}

// The updater's window, as the updater shows it while downloading and
// after a failed download.
void saveUpdaterPictures(const QDir& out) {
  updater::UpdaterWindow updating([] {});
  updating.setStatus("正在下载新版本...");
  updating.setProgress(1536 * 1024, 3840 * 1024);
  updating.adjustSize();
  updating.show();
  settle(200);
  save(updating, out, "updater.png");
  updating.showFailure("下载中断：连接在传输中断开，文件没有收全", true);
  settle(200);
  save(updating, out, "updater-failed.png");
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_MEDIA_BACKEND", "gstreamer", 1);
  ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  useWholeScaleFactors();
  QApplication app(argc, argv);
  installKitFonts(app);
  installKitStyle(app);
  installKitAccessibility();
  installQtTranslations(app);

  QCommandLineParser parser;
  const QCommandLineOption resources("resources", "The 资源 folder to show.", "DIR");
  const QCommandLineOption outDir("out", "Where the pictures go.", "DIR");
  const QCommandLineOption web("web", "The zone's web address.", "URL", "http://127.0.0.1:8087");
  const QCommandLineOption account("account", "Account to register.", "A", "tour01");
  const QCommandLineOption password("password", "Its password.", "P", "tour-pass-01");
  const QCommandLineOption name("name", "The character's 道号.", "N", "青岚游客");
  const QCommandLineOption updaterOnly("updater-only", "Only the updater's pictures, without a zone.");
  parser.addOptions({resources, outDir, web, account, password, name, updaterOnly});
  parser.process(app);
  const QDir out(parser.value(outDir));
  QDir().mkpath(out.absolutePath());
  ContactSheetOnExit contactSheet(out);
  if (parser.isSet(updaterOnly)) {
    saveUpdaterPictures(out);
    return 0;
  }

  // A run directory of its own: the settings point at the zone and the
  // pictures come from the generated pack.
  QTemporaryDir run;
  QFile::link(QDir(parser.value(resources)).absolutePath(), QDir(run.path()).filePath(QStringLiteral("资源")));
  writeRunSettings(run, parser.value(web), parser.value(account));

  tour::AutoDialogs dialogs;
  ClientSeams seams;
  seams.dialogs = &dialogs;
  // The chat room, the sect's and the activity's pages, as the client shows them.
  seams.webPages = webPagesFromPlugin(pluginBesideProgram(kWebPagePlugin));
  ClientApp client({run.path().toStdString(), QDir(run.path()).filePath("lock").toStdString()}, seams);
  if (client.start()) return fail("start-up", dialogs);
  MainWindow& main = client.mainWindow();
  dialogs.setClient(&main, out);
  dialogs.photograph(QStringLiteral("注册提示"), QStringLiteral("notice.png"));
  dialogs.photograph(QStringLiteral("信息："), QStringLiteral("creation-question.png"));

  auto registerButton = [&] { return control<QPushButton>(main, "按钮_注册"); };
  if (!waitFor([&] { return registerButton() && registerButton()->isVisible(); }, 15000))
    return fail("connecting to the zone", dialogs);
  control<QLineEdit>(main, "编辑框_密码")->setText(parser.value(password));
  settle(300);
  save(main, out, "login.png");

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
    control<QLineEdit>(*creation, "编辑框_道号")->setText(parser.value(name));
    control<QCheckBox>(*creation, "选择框_男修")->click();
    settle(300);
    save(main, out, "creation.png");
    control<QPushButton>(*creation, "按钮_开启仙途")->click();
    if (!waitFor([&] { return client.windows().isOpen(WindowId::GameScreen); }, 10000))
      return fail("creating the character", dialogs);
  }

  GameScreen* screen = client.gameScreen().screen();
  if (!waitFor([&] { return !control<QLabel>(*screen, "标签_头像_道号")->text().isEmpty(); }, 10000))
    return fail("reading the character's attributes", dialogs);
  control<QPushButton>(*screen, "按钮_修行消息")->click();
  auto* feed = control<RowList>(*screen, "超级列表框_修行消息");
  // A full list, so the sheet is seen over a page of text.
  waitFor([&] { return feed->rowCount() >= 12; }, 30000);
  settle(500);
  save(main, out, "game.png");
  if (!checked("game.png",
               control(*screen, "分组框_状态")->isVisible() ? QStringLiteral("an empty status box") : QString()))
    return fail("checking the game screen", dialogs);

  QTest::mouseClick(control(*screen, "图片框_头像"), Qt::LeftButton);
  if (!waitFor(
          [&] {
            QWidget* sheet = client.windows().find(WindowId::CharacterSheet);
            auto* race = sheet ? control<QLabel>(*sheet, "标签_种族") : nullptr;
            return race && !race->text().contains("获取中");
          },
          10000))
    return fail("opening the character sheet", dialogs);
  settle(500);
  save(main, out, "sheet.png");
  QTest::mouseClick(control(*screen, "图片框_头像"), Qt::LeftButton);  // the sheet goes

  // The settings, with the line that says what × does on this desktop.
  QTest::mouseClick(control(*screen, "超级按钮_设置"), Qt::LeftButton);
  if (!waitFor([&] { return client.windows().isOpen(WindowId::Settings); }, 5000))
    return fail("opening the settings", dialogs);
  settle(300);
  save(main, out, "settings.png");
  auto* closeSettings = windowControl<QPushButton>(client, WindowId::Settings, "按钮_关闭");
  if (!checked("settings.png",
               closeSettings && closeSettings->isVisible() ? QString() : QStringLiteral("no close button")))
    return fail("checking the settings", dialogs);
  closeSettings->click();
  if (!waitFor([&] { return !client.windows().isOpen(WindowId::Settings); }, 5000))
    return fail("closing the settings", dialogs);
  // As a Wayland desktop shows them: the boss key's reach said in a line.
  {
    auto* wayland = new SettingsWindow(
        screen, &client.windows(), client.state().settings, client.state().user, client.boxes(), [](bool) {}, false,
        false);
    wayland->move((screen->width() - wayland->width()) / 2, (screen->height() - wayland->height()) / 2);
    wayland->show();
    settle(300);
    save(main, out, "settings-wayland.png");
    wayland->close();
    if (!waitFor([&] { return !client.windows().isOpen(WindowId::Settings); }, 5000))
      return fail("closing the Wayland settings", dialogs);
  }

  // The bag over the feed, the starter pack opened through the prompt.
  QTest::mouseClick(control(*screen, "超级按钮_包裹"), Qt::LeftButton);
  BagWiring& bags = client.bag();
  auto bagHolds = [&](const char* id) { return bags.bagWindow() && cellOf(*bags.bagWindow(), id); };
  if (!waitFor([&] { return bagHolds("50001"); }, 10000)) return fail("opening the bag", dialogs);
  auto* grid = control<IconList>(*bags.bagWindow(), "图标列表框_背包");
  dialogs.queueMenu(0);  // 打开
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, *cellOf(*bags.bagWindow(), "50001"));
  QuantityPrompt* prompt = bags.prompter().openPrompt();
  if (!prompt) return fail("asking how many packs to open", dialogs);
  auto* packs = control<QLineEdit>(*prompt, "编辑框_数量");
  waitFor([&] { return packs->hasFocus(); }, 2000);
  if (!checked("bag-prompt.png",
               packs->text() == QStringLiteral("1") && packs->selectedText() == packs->text() && packs->hasFocus()
                   ? QString()
                   : QStringLiteral("the box does not hold 1, selected, with the focus")))
    return fail("checking the quantity prompt", dialogs);
  QTest::keyClick(packs, Qt::Key_1);
  settle(500);
  saveScreen(main, out, "bag-prompt.png");
  control<QPushButton>(*prompt, "按钮_使用_出售")->click();
  if (!waitFor([&] { return bagHolds("20002"); }, 10000)) return fail("opening the starter pack", dialogs);

  // A treasure's tooltip in the bag.
  const QPoint swordCell = *cellOf(*bags.bagWindow(), "20002");
  QTest::mouseMove(grid->viewport(), swordCell);
  auto tooltipShown = [&] { return client.tooltip().window() && client.tooltip().window()->isVisible(); };
  waitFor(tooltipShown, 5000);
  settle(300);
  saveScreen(main, out, "bag.png");
  const QRect cellRect = grid->visualRect(grid->indexAt(swordCell));
  // A wrong tooltip is reported and the tour goes on: the pictures after it
  // are still worth taking.
  int wrongPictures = 0;
  if (!checked("bag.png",
               tooltipProblem(client, main, QRect(grid->viewport()->mapToGlobal(cellRect.topLeft()), cellRect.size()))))
    ++wrongPictures;

  // Worn, and its tooltip on the sheet. A battle may have dropped a second
  // sword: the one worn is the one clicked, so one sword fewer is the sign.
  auto swordsInBag = [&] {
    int swords = 0;
    if (BagWindow* bag = bags.bagWindow())
      for (const BagGrid::Cell& cell : bag->grid().cells) swords += cell.record.id == "20002" ? 1 : 0;
    return swords;
  };
  const int swordsBefore = swordsInBag();
  dialogs.queueMenu(0);  // 装备
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, swordCell);
  if (!waitFor([&] { return swordsInBag() == swordsBefore - 1; }, 10000)) return fail("equipping the sword", dialogs);
  QTest::mouseClick(control(*screen, "超级按钮_包裹"), Qt::LeftButton);
  QTest::mouseClick(control(*screen, "图片框_头像"), Qt::LeftButton);
  if (!waitFor([&] { return client.state().equipment.weapon.id == "20002"; }, 10000))
    return fail("seeing the sword on the sheet", dialogs);
  QWidget* sheet = client.windows().find(WindowId::CharacterSheet);
  settle(300);
  QWidget* weaponSlot = control(*sheet, "超级按钮_武器");
  QTest::mouseMove(weaponSlot);
  waitFor(tooltipShown, 5000);
  settle(300);
  saveScreen(main, out, "sheet-weapon.png");
  if (!checked("sheet-weapon.png",
               tooltipProblem(client, main, QRect(weaponSlot->mapToGlobal(QPoint(0, 0)), weaponSlot->size()))))
    ++wrongPictures;

  // Taken off again (the question answered 确定), then herbs sold: the
  // feed's notice over the bag with the stones it brought.
  QTest::mouseClick(control(*sheet, "超级按钮_武器"), Qt::RightButton);
  if (!waitFor([&] { return client.state().equipment.weapon.id == "0"; }, 10000))
    return fail("taking the sword off", dialogs);
  QTest::mouseClick(control(*screen, "图片框_头像"), Qt::LeftButton);
  QTest::mouseClick(control(*screen, "超级按钮_包裹"), Qt::LeftButton);
  if (!waitFor([&] { return bagHolds("20002") && bagHolds("10001"); }, 10000))
    return fail("finding the sword back in the bag", dialogs);
  grid = control<IconList>(*bags.bagWindow(), "图标列表框_背包");
  dialogs.queueMenu(1);  // 出售
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, *cellOf(*bags.bagWindow(), "10001"));
  prompt = bags.prompter().openPrompt();
  if (!prompt) return fail("asking how many herbs to sell", dialogs);
  QTest::keyClick(control<QLineEdit>(*prompt, "编辑框_数量"), Qt::Key_2);
  dialogs.photograph(QStringLiteral("出售"), QStringLiteral("sell-notice.png"));
  control<QPushButton>(*prompt, "按钮_使用_出售")->click();
  if (!waitFor([&] { return !dialogs.asked().filter("出售").isEmpty(); }, 10000)) return fail("selling herbs", dialogs);

  // The manual from the pack comprehended: a skill learned.
  dialogs.queueMenu(0);  // 参悟
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, *cellOf(*bags.bagWindow(), "40011"));
  if (!waitFor([&] { return !bagHolds("40011"); }, 10000)) return fail("comprehending the manual", dialogs);

  if (int failed = tourTown(client, dialogs, out, QStringLiteral("青岚新客"))) return failed;
  if (int failed = tourMeeting(client, dialogs, out)) return failed;
  if (int failed = tourForgeAndShop(client, dialogs, out)) return failed;
  if (int failed = tourSocial(client, dialogs, out, parser.value(web))) return failed;

  client.windows().close(WindowId::CharacterSheet);
  if (int failed = tourItems(client, dialogs, out, parser.value(web))) return failed;

  // The continent, a boss with its bar, a run counting down, the tribulation.
  auto travel = [&](const char* place) {
    control<QPushButton>(*screen, "按钮_大陆")->click();
    if (!waitFor([&] { return client.windows().isOpen(WindowId::WorldMap); }, 5000)) return false;
    settle(300);
    QWidget* map = client.windows().find(WindowId::WorldMap);
    if (QString::fromUtf8(place) == "map") return true;
    QTest::mouseClick(control(*map, place), Qt::LeftButton);
    return waitFor([&] { return client.windows().isOpen(WindowId::Boss); }, 5000);
  };
  auto leave = [&] {
    if (QWidget* boss = client.windows().find(WindowId::Boss)) control<QPushButton>(*boss, "按钮_离开")->click();
    settle(200);
  };
  if (!travel("map")) return fail("opening the world map", dialogs);
  save(main, out, "world-map.png");
  QTest::mouseClick(control(*client.windows().find(WindowId::WorldMap), "超级按钮_龙"), Qt::LeftButton);
  if (!waitFor([&] { return client.windows().isOpen(WindowId::Boss); }, 5000)) return fail("reaching 龙", dialogs);
  QWidget* boss = client.windows().find(WindowId::Boss);
  auto* health = control<QLabel>(*boss, "标签_BOSS血量");
  if (!waitFor([&] { return !health->text().isEmpty(); }, 10000)) return fail("reading the boss's health", dialogs);
  const QString whole = health->text();
  control<QPushButton>(*boss, "按钮_历练")->click();
  if (!waitFor([&] { return health->text() != whole; }, 10000)) return fail("hitting the boss", dialogs);
  settle(500);
  save(main, out, "boss.png");
  leave();

  if (!travel("超级按钮_炼妖塔")) return fail("reaching 炼妖塔", dialogs);
  control<QPushButton>(*client.windows().find(WindowId::Boss), "按钮_历练")->click();
  auto* status = control<QLabel>(*screen, "标签_状态");
  if (!waitFor([&] { return status->text().contains("时间"); }, 10000)) return fail("starting a run", dialogs);
  leave();
  settle(1200);
  save(main, out, "countdown.png");

  if (!travel("超级按钮_堕仙谷")) return fail("reaching the tribulation", dialogs);
  settle(800);
  save(main, out, "tribulation.png");
  leave();

  // The check as the zone raises it, with its code; passing it sends the
  // code back with the sheet.
  client.state().scriptCheck.pending = true;
  client.state().scriptCheck.zoneCode = "aA1Z";
  if (!travel("map")) return fail("opening the world map for the script check", dialogs);
  QTest::mouseClick(control(*client.windows().find(WindowId::WorldMap), "超级按钮_闲云城"), Qt::LeftButton);
  if (!waitFor([&] { return client.windows().isOpen(WindowId::ScriptCheck); }, 5000))
    return fail("opening the script check", dialogs);
  QWidget* check = client.windows().find(WindowId::ScriptCheck);
  control<QLineEdit>(*check, "编辑框1")->setText(QStringLiteral("aA1Z"));
  settle(300);
  save(main, out, "script-check.png");
  control<QPushButton>(*check, "按钮1")->click();
  if (!waitFor([&] { return !client.state().scriptCheck.pending; }, 5000))
    return fail("passing the script check", dialogs);
  control<QPushButton>(*client.windows().find(WindowId::WorldMap), "按钮_离开")->click();
  settle(200);

  // The same account signs in from a second client: the first is signed off
  // and its login window, reconnected, shows why.
  QTemporaryDir elsewhereRun;
  writeRunSettings(elsewhereRun, parser.value(web), parser.value(account));
  tour::AutoDialogs elsewhereDialogs;
  ClientSeams elsewhereSeams;
  elsewhereSeams.dialogs = &elsewhereDialogs;
  ClientApp elsewhere({elsewhereRun.path().toStdString(), QDir(elsewhereRun.path()).filePath("lock").toStdString()},
                      elsewhereSeams);
  if (elsewhere.start()) return fail("starting a second client", elsewhereDialogs);
  auto elsewhereLogin = [&] { return control<QPushButton>(elsewhere.mainWindow(), "按钮_登录"); };
  if (!waitFor([&] { return elsewhereLogin() && elsewhereLogin()->isVisible(); }, 15000))
    return fail("connecting the second client", elsewhereDialogs);
  control<QLineEdit>(elsewhere.mainWindow(), "编辑框_密码")->setText(parser.value(password));
  elsewhereLogin()->click();
  auto loginButton = [&] { return control<QPushButton>(main, "按钮_登录"); };
  if (!waitFor(
          [&] { return !client.windows().isOpen(WindowId::GameScreen) && loginButton() && loginButton()->isVisible(); },
          15000))
    return fail("being signed off", dialogs);
  // The picture must show why and when, not the new connection's greeting:
  // the label's text is checked before and after it settles.
  auto signOffText = [&] {
    auto* info = control<QLabel>(main, "标签_连接信息");
    return info ? info->text() : QString();
  };
  auto showsReason = [&] {
    const QString text = signOffText();
    return text.startsWith(QStringLiteral("您的账号已在别处登录")) && text.contains(QStringLiteral("\n\n时间："));
  };
  if (!waitFor(showsReason, 15000))
    return fail(("showing the sign-off's reason, the label reads: " + signOffText().toStdString()).c_str(), dialogs);
  settle(500);
  if (!showsReason())
    return fail(("keeping the sign-off's reason, the label reads: " + signOffText().toStdString()).c_str(), dialogs);
  save(main, out, "signoff.png");
  saveUpdaterPictures(out);
  client.quit();
  if (wrongPictures > 0) std::fprintf(stderr, "tour: %d pictures are wrong (above)\n", wrongPictures);
  return wrongPictures > 0 ? 1 : 0;
}
