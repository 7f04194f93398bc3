// The tour's parts for the town's trades and the players' meetings.

#include "tour/feature_tours.h"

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
#include "startup/settings.h"
#include "tour/auto_dialogs.h"
#include "tour/tour_steps.h"
#include "ui/edit_box.h"
#include "ui/icon_list.h"
#include "ui/image_button.h"
#include "ui/row_list.h"
#include "ui/skin.h"
#include "ui/ticker.h"
#include "ui/tooltip_window.h"
#include "ui/translations.h"
#include "ui/window_registry.h"
#include "updater/updater_window.h"
#include "world/service_window.h"

namespace qinglan::tour {

// The cell of the grid whose data is this number (a bag slot, a shop item
// ID), in the grid's coordinates; nothing when none is.
std::optional<QPoint> cellWithData(IconList& grid, int data) {
  for (int i = 0; i < grid.cellCount(); ++i)
    if (grid.cell(i).slot == data) return grid.visualRect(grid.model()->index(i, 0)).center();
  return std::nullopt;
}

// One of the item bought in the open shop, through the prompt.
bool buyOne(ClientApp& client, AutoDialogs& dialogs, int itemId) {
  auto* grid = windowControl<IconList>(client, WindowId::Shop, "图标列表框_商店");
  if (!waitFor([&] { return cellWithData(*grid, itemId).has_value(); }, 5000)) return false;
  const auto bought = dialogs.asked().filter("购买物品").size();
  dialogs.queueMenu(0);  // 购买
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, *cellWithData(*grid, itemId));
  QuantityPrompt* prompt = client.bag().prompter().openPrompt();
  if (!prompt) return false;
  QTest::keyClick(control<QLineEdit>(*prompt, "编辑框_数量"), Qt::Key_1);
  control<QPushButton>(*prompt, "按钮_使用_出售")->click();
  return waitFor([&] { return dialogs.asked().filter("购买物品").size() > bought; }, 10000);
}

// 钱万宝's shop: a wooden sword looked at and bought through the prompt, the
// stone tab; then 百宝仙's forge with the sword in its slot, at rest, its
// question, its light half-way through, the outcome and the answer to a
// repair.
int tourForgeAndShop(ClientApp& client, AutoDialogs& dialogs, const QDir& out) {
  MainWindow& main = client.mainWindow();
  constexpr int kSword = 20001;
  if (!enterTown(client) || !clickOn(client, WindowId::Town, "图片框_钱万宝") ||
      !waitFor([&] { return client.windows().isOpen(WindowId::Shop); }, 5000))
    return fail("visiting the shop", dialogs);
  auto* grid = windowControl<IconList>(client, WindowId::Shop, "图标列表框_商店");
  if (!waitFor([&] { return cellWithData(*grid, kSword).has_value(); }, 5000))
    return fail("finding the sword on sale", dialogs);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, *cellWithData(*grid, kSword));
  settle(300);
  save(main, out, "shop.png");
  dialogs.queueMenu(0);  // 购买
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, *cellWithData(*grid, kSword));
  QuantityPrompt* prompt = client.bag().prompter().openPrompt();
  if (!prompt) return fail("asking how many swords to buy", dialogs);
  QTest::keyClick(control<QLineEdit>(*prompt, "编辑框_数量"), Qt::Key_1);
  settle(300);
  saveScreen(main, out, "shop-prompt.png");
  dialogs.photograph(QStringLiteral("购买物品"), QStringLiteral("shop-bought.png"));
  control<QPushButton>(*prompt, "按钮_使用_出售")->click();
  if (!waitFor([&] { return !dialogs.asked().filter("购买物品").isEmpty(); }, 10000))
    return fail("buying the sword", dialogs);
  clickOn(client, WindowId::Shop, "超级按钮_赌石");
  settle(300);
  save(main, out, "shop-stones.png");
  clickOn(client, WindowId::Shop, "按钮_离开");

  if (!enterTown(client) || !clickOn(client, WindowId::Town, "图片框_百宝仙") ||
      !waitFor([&] { return client.windows().isOpen(WindowId::Forge); }, 5000))
    return fail("visiting the forge", dialogs);
  auto* treasures = windowControl<IconList>(client, WindowId::Forge, "图标列表框_装备栏");
  // The bag's slot of the sword just bought: the last cell of the list.
  if (!waitFor([&] { return treasures->cellCount() > 0; }, 10000)) return fail("listing the treasures", dialogs);
  QTest::mouseClick(treasures->viewport(), Qt::LeftButton, {},
                    treasures->visualRect(treasures->model()->index(treasures->cellCount() - 1, 0)).center());
  ForgeWindow* forge = client.forge().forgeWindow();
  if (forge->forgeSlot().empty()) return fail("placing the sword", dialogs);
  QTest::mouseMove(main.windowLayer(), QPoint(5, 5));
  settle(500);
  save(main, out, "forge.png");

  dialogs.photograph(QStringLiteral("精炼"), QStringLiteral("forge-question.png"));
  clickOn(client, WindowId::Forge, "按钮_强化");
  if (!waitFor([&] { return forge->animationTimer().running(); }, 10000)) return fail("refining the sword", dialogs);
  // Held half-way down the shrinking glow, the slot shaking.
  forge->animationTimer().stop();
  while (forge->light().size > 560) forge->animationTimer().fire();
  settle(200);
  save(main, out, "forge-light.png");
  const ForgeLight& light = forge->light();
  if (!checked("forge-light.png", light.phase == ForgeLight::Phase::Shrinking && light.size < ForgeLight::kStartSize &&
                                          light.size > 0 && !forge->closable()
                                      ? QString()
                                      : QStringLiteral("the light is not half-way")))
    return fail("checking the forge's light", dialogs);
  dialogs.photograph(QStringLiteral("强化"), QStringLiteral("forge-outcome.png"));
  // The timer stays stopped: ticks by hand until the finish frees the window.
  for (int tick = 0; !forge->closable(); ++tick) {
    if (tick > 1000) return fail("playing the light", dialogs);
    forge->animationTimer().fire();
  }
  if (!waitFor([&] { return !dialogs.asked().filter("强化").isEmpty(); }, 10000))
    return fail("seeing the outcome", dialogs);
  settle(300);
  if (!forge->forgeSlot().empty()) {
    const qsizetype asked = dialogs.asked().size();
    clickOn(client, WindowId::Forge, "按钮_修理");
    // The question answered; the zone's answer is the picture.
    dialogs.photograph(QStringLiteral("修理"), QStringLiteral("forge-repair.png"));
    if (!waitFor([&] { return dialogs.asked().size() >= asked + 2; }, 10000))
      return fail("repairing the sword", dialogs);
  }
  clickOn(client, WindowId::Forge, "按钮_离开");
  if (!waitFor([&] { return !client.windows().isOpen(WindowId::Forge); }, 5000))
    return fail("leaving the forge", dialogs);
  TooltipWindow* tooltip = client.tooltip().window();
  if (!checked("forge-repair.png",
               tooltip && tooltip->isVisible() ? QStringLiteral("a tooltip stays after the forge closed") : QString()))
    return fail("checking the forge's tooltip", dialogs);
  return 0;
}

// The arena on a Sunday with the first place taken, the cultivation
// window's duel, the marriage broker on a weekday, and the residence at
// noon and at midnight (each reads a clock of the tour's own).
int tourMeeting(ClientApp& client, AutoDialogs& dialogs, const QDir& out) {
  MainWindow& main = client.mainWindow();
  FixedClock sunday({2024, 3, 24, 20, 0, 0});
  FixedClock tuesday({2024, 3, 19, 10, 0, 0});
  client.town().setOfficeClock(&sunday);
  if (!enterTown(client) || !clickOn(client, WindowId::Town, "图片框_未命名") ||
      !waitFor([&] { return client.windows().isOpen(WindowId::Arena); }, 5000))
    return fail("entering the arena", dialogs);
  clickOn(client, WindowId::Arena, "超级按钮_榜一");
  auto* first = windowControl<QPushButton>(client, WindowId::Arena, "超级按钮_榜一");
  if (!waitFor([&] { return first && !first->text().isEmpty(); }, 10000))
    return fail("taking the first place", dialogs);
  settle(1800);  // the avatars follow a second later
  save(main, out, "arena.png");
  clickOn(client, WindowId::Arena, "按钮_离开");

  client.town().setOfficeClock(&tuesday);
  if (!enterTown(client) || !clickOn(client, WindowId::Town, "图片框_花月媒") ||
      !waitFor([&] { return client.windows().isOpen(WindowId::MarriageBroker); }, 5000))
    return fail("visiting the marriage broker", dialogs);
  windowControl<QLineEdit>(client, WindowId::MarriageBroker, "编辑框_道号_喜结良缘")
      ->setText(QStringLiteral("紫霞仙子"));
  settle(300);
  save(main, out, "broker.png");
  clickOn(client, WindowId::MarriageBroker, "按钮_离开");
  client.town().setOfficeClock(nullptr);

  if (!clickOn(client, WindowId::GameScreen, "超级按钮_修炼") ||
      !waitFor([&] { return client.windows().isOpen(WindowId::Cultivation); }, 5000))
    return fail("opening the cultivation window", dialogs);
  windowControl<QLineEdit>(client, WindowId::Cultivation, "编辑框_道号_挑战")->setText(QStringLiteral("紫霞仙子"));
  settle(300);
  save(main, out, "cultivation.png");
  if (!checked("cultivation.png", placementProblem(main, *client.windows().find(WindowId::Cultivation))))
    return fail("checking the cultivation window", dialogs);
  dialogs.photograph(QStringLiteral("挑战"), QStringLiteral("duel-question.png"));
  clickOn(client, WindowId::Cultivation, "按钮_挑战");
  if (!waitFor([&] { return !dialogs.asked().filter(QStringLiteral("战术")).isEmpty(); }, 10000))
    return fail("challenging without a card", dialogs);
  client.windows().close(WindowId::Cultivation);

  FixedClock noon({2024, 3, 19, 12, 0, 0});
  FixedClock midnight({2024, 3, 19, 23, 30, 0});
  for (auto [clock, file] : {std::pair{&noon, "residence-day.png"}, std::pair{&midnight, "residence-night.png"}}) {
    client.meeting().setResidenceClock(clock);
    if (!clickOn(client, WindowId::GameScreen, "超级按钮_仙府") ||
        !waitFor([&] { return client.windows().isOpen(WindowId::Residence); }, 5000))
      return fail("entering the residence", dialogs);
    settle(500);
    save(main, out, file);
    clickOn(client, WindowId::Residence, "按钮_离开");
  }
  client.meeting().setResidenceClock(nullptr);
  return 0;
}

// The skills window on both panels (the manual's skill learned), a team of
// two with a second player made for it, the teammate's attributes, and the
// sect hall before and after joining the race's sect.
int tourSocial(ClientApp& client, AutoDialogs& dialogs, const QDir& out, const QString& web) {
  MainWindow& main = client.mainWindow();
  GameScreen* screen = client.gameScreen().screen();
  const QString ownName = control<QLabel>(*screen, "标签_头像_道号")->text();

  QTest::mouseClick(control(*screen, "超级按钮_功法"), Qt::LeftButton);
  auto skillLabel = [&](const char* name) {
    auto* label = windowControl<QLabel>(client, WindowId::Skills, name);
    return label ? label->text() : QString();
  };
  if (!waitFor([&] { return skillLabel("标签_感悟") != QStringLiteral("感悟："); }, 10000))
    return fail("opening the skills window", dialogs);
  settle(500);
  save(main, out, "skills.png");
  clickOn(client, WindowId::Skills, "超级按钮_法术");
  if (!waitFor([&] { return skillLabel("标签_主动技能").contains("御剑术"); }, 5000))
    return fail("seeing the comprehended skill", dialogs);
  settle(500);
  save(main, out, "skills-spells.png");
  QTest::mouseClick(control(*screen, "超级按钮_功法"), Qt::LeftButton);

  // A second player, registered and made on the spot, joins the tour's team.
  QTemporaryDir friendRun;
  writeRunSettings(friendRun, web, QStringLiteral("tour02"));
  AutoDialogs friendDialogs;
  ClientSeams friendSeams;
  friendSeams.dialogs = &friendDialogs;
  ClientApp friendClient({friendRun.path().toStdString(), QDir(friendRun.path()).filePath("lock").toStdString()},
                         friendSeams);
  if (friendClient.start()) return fail("starting the friend's client", friendDialogs);
  MainWindow& friendMain = friendClient.mainWindow();
  auto friendRegister = [&] { return control<QPushButton>(friendMain, "按钮_注册"); };
  if (!waitFor([&] { return friendRegister() && friendRegister()->isVisible(); }, 15000))
    return fail("connecting the friend's client", friendDialogs);
  control<QLineEdit>(friendMain, "编辑框_密码")->setText(QStringLiteral("tour-pass-02"));
  friendRegister()->click();
  if (!waitFor([&] { return !friendDialogs.asked().filter("注册提示").isEmpty(); }, 10000))
    return fail("registering the friend", friendDialogs);
  control<QPushButton>(friendMain, "按钮_登录")->click();
  if (!waitFor([&] { return friendClient.windows().isOpen(WindowId::CharacterCreation); }, 10000))
    return fail("signing the friend in", friendDialogs);
  QWidget* creation = friendClient.windows().find(WindowId::CharacterCreation);
  control<QLineEdit>(*creation, "编辑框_道号")->setText(QStringLiteral("白鹤仙子"));
  control<QCheckBox>(*creation, "选择框_女修")->click();
  control<QPushButton>(*creation, "按钮_开启仙途")->click();
  if (!waitFor([&] { return friendClient.gameScreen().screen() != nullptr; }, 10000))
    return fail("creating the friend's character", friendDialogs);

  QTest::mouseClick(control(*screen, "超级按钮_队伍"), Qt::LeftButton);
  if (!waitFor(
          [&] {
            return windowControl(client, WindowId::Team, "分组框_组队") &&
                   windowControl(client, WindowId::Team, "分组框_组队")->isVisible();
          },
          10000))
    return fail("opening the team window", dialogs);
  settle(300);
  save(main, out, "team-forming.png");
  clickOn(client, WindowId::Team, "按钮_创建队伍");
  auto member = [](ClientApp& c, const char* button) {
    auto* b = windowControl<ImageButton>(c, WindowId::Team, button);
    return b ? b->text() : QString();
  };
  if (!waitFor([&] { return member(client, "超级按钮_队员1") == ownName; }, 10000))
    return fail("creating a team", dialogs);
  QTest::mouseClick(control(*friendClient.gameScreen().screen(), "超级按钮_队伍"), Qt::LeftButton);
  if (!waitFor([&] { return windowControl(friendClient, WindowId::Team, "编辑框_队长道号"); }, 10000))
    return fail("opening the friend's team window", friendDialogs);
  auto* leader = windowControl<QLineEdit>(friendClient, WindowId::Team, "编辑框_队长道号");
  leader->clear();
  leader->setText(ownName);
  clickOn(friendClient, WindowId::Team, "按钮_加入队伍");
  if (!waitFor([&] { return member(client, "超级按钮_队员2") == QStringLiteral("白鹤仙子"); }, 10000))
    return fail("the friend joining", dialogs);
  // The avatars come a second after the list.
  if (!waitFor(
          [&] {
            auto* second = windowControl<ImageButton>(client, WindowId::Team, "超级按钮_队员2");
            return second && second->hasPicture();
          },
          10000))
    return fail("fetching the avatars", dialogs);
  settle(300);
  save(main, out, "team.png");
  clickOn(client, WindowId::Team, "超级按钮_队员2");
  if (!waitFor(
          [&] {
            auto* name = windowControl<QLabel>(client, WindowId::Teammate, "标签_道号");
            return name && name->text().contains("白鹤仙子");
          },
          10000))
    return fail("reading the teammate's attributes", dialogs);
  settle(300);
  save(main, out, "teammate.png");
  if (!checked("teammate.png", placementProblem(main, *client.windows().find(WindowId::Teammate))))
    return fail("checking the teammate's card", dialogs);
  // Closing the team window takes the card with it.
  QTest::mouseClick(control(*screen, "超级按钮_队伍"), Qt::LeftButton);
  if (!waitFor([&] { return !client.windows().isOpen(WindowId::Teammate); }, 5000))
    return fail("the teammate's card going with the team window", dialogs);
  friendClient.quit();

  // The sect hall: the join form of the race's sect, then the member's hall.
  QTest::mouseClick(control(*screen, "超级按钮_宗门"), Qt::LeftButton);
  if (!waitFor([&] { return client.windows().isOpen(WindowId::Sect); }, 5000))
    return fail("entering the sect hall", dialogs);
  settle(500);
  save(main, out, "sect-join.png");
  clickOn(client, WindowId::Sect, "按钮_加入宗门");
  if (!waitFor([&] { return client.state().playerStatus.sect != "空" && !client.windows().isOpen(WindowId::Sect); },
               10000))
    return fail("joining the sect", dialogs);
  QTest::mouseClick(control(*screen, "超级按钮_宗门"), Qt::LeftButton);
  if (!waitFor(
          [&] {
            auto* name = windowControl<QLabel>(client, WindowId::Sect, "标签_宗门");
            return name && name->text() != QStringLiteral("宗门名称：");
          },
          10000))
    return fail("reading the sect's data", dialogs);
  settle(1500);  // the members' page
  save(main, out, "sect.png");
  clickOn(client, WindowId::Sect, "按钮_藏经阁");
  settle(300);
  save(main, out, "sect-scripture.png");
  clickOn(client, WindowId::Sect, "按钮_离开");
  settle(200);
  return 0;
}

// The index of the list's first cell holding this item.
int cellWith(IconList& list, const std::function<std::string(int slot)>& idOf, const std::string& id) {
  for (int i = 0; i < list.cellCount(); ++i)
    if (idOf(list.cell(i).slot) == id) return i;
  return -1;
}

// The bag slot the latest 灵石_背包 holds the item in; 0 without one.
int bagSlotOf(ClientApp& client, const std::string& id) {
  JsonDocument bag;
  if (!bag.parse(client.state().inbound.bagItems)) return 0;
  for (int n = 1; n <= 80; ++n)
    if (bag.text(std::to_string(n) + "/ID") == id) return n;
  return 0;
}

// Right-click on the bag list's cell of the slot, 添加, and the amount.
bool addFromBag(ClientApp& client, AutoDialogs& dialogs, WindowId window, int slot, const char* amount) {
  auto* bag = windowControl<IconList>(client, window, "图标列表框_背包");
  if (!bag || !waitFor([&] { return bag->cellCount() > 0; }, 10000)) return false;
  const int index = cellWith(
      *bag, [](int s) { return std::to_string(s); }, std::to_string(slot));
  if (index < 0) return false;
  dialogs.queueMenu(0);
  QTest::mouseClick(bag->viewport(), Qt::RightButton, {}, bag->visualRect(bag->model()->index(index, 0)).center());
  auto* quantity = windowControl<QLineEdit>(client, window, "编辑框_数量");
  if (!quantity || !quantity->isVisible()) return false;
  quantity->setText(QString::fromUtf8(amount));
  return clickOn(client, window, "按钮_数量确认");
}

// A second player in a client of its own, signed up over the protocol (the
// machine allows one registration through the login window) and created
// through the creation window.
bool signUpPartner(ClientApp& partner, const QString& name) {
  auto loginButton = [&] { return control<QPushButton>(partner.mainWindow(), "按钮_登录"); };
  if (!waitFor([&] { return loginButton() && loginButton()->isVisible(); }, 15000)) return false;
  const std::string machine = "5eed0000000000000000000000000016";
  partner.state().credentials = {"tour03", "tour-pass-03"};
  partner.sender().sendAs(partner.state().credentials, "注册", {machine});
  settle(500);
  partner.sender().sendAs(partner.state().credentials, "登录", {machine});
  if (!waitFor(
          [&] {
            return partner.windows().isOpen(WindowId::CharacterCreation) ||
                   partner.windows().isOpen(WindowId::GameScreen);
          },
          10000))
    return false;
  if (QWidget* creation = partner.windows().find(WindowId::CharacterCreation)) {
    control<QLineEdit>(*creation, "编辑框_道号")->setText(name);
    control<QCheckBox>(*creation, "选择框_男修")->click();
    control<QPushButton>(*creation, "按钮_开启仙途")->click();
  }
  return waitFor([&] { return partner.windows().isOpen(WindowId::GameScreen); }, 10000);
}

// A trade half-way (both offers shown), the alchemy room with a loaded
// furnace, and the mine during a run on a Monday.
int tourItems(ClientApp& client, AutoDialogs& dialogs, const QDir& out, const QString& web) {
  MainWindow& main = client.mainWindow();
  QTemporaryDir partnerRun;
  writeRunSettings(partnerRun, web, QStringLiteral("tour03"));
  AutoDialogs partnerDialogs;
  ClientSeams partnerSeams;
  partnerSeams.dialogs = &partnerDialogs;
  ClientApp partner({partnerRun.path().toStdString(), QDir(partnerRun.path()).filePath("lock").toStdString()},
                    partnerSeams);
  const QString partnerName = QStringLiteral("青岚商客");
  if (partner.start() || !signUpPartner(partner, partnerName))
    return fail("signing the trade partner up", partnerDialogs);

  client.town().doors().shop(client.gameScreen().screen());
  // The 交易凭证 the trade takes when it opens.
  if (!buyOne(client, dialogs, 30024)) return fail("buying a trade voucher", dialogs);
  if (!clickOn(client, WindowId::Shop, "超级按钮_交易")) return fail("opening the shop's trade tab", dialogs);
  windowControl<QLineEdit>(client, WindowId::Shop, "编辑框_道号")->setText(partnerName);
  settle(300);
  save(main, out, "trade-apply.png");
  clickOn(client, WindowId::Shop, "按钮_交易申请");
  if (!waitFor([&] { return client.windows().isOpen(WindowId::Trade) && partner.windows().isOpen(WindowId::Trade); },
               10000))
    return fail("entering the trade", dialogs);
  const int herbs = bagSlotOf(client, "10002");
  if (herbs == 0 || !addFromBag(client, dialogs, WindowId::Trade, herbs, "2")) return fail("offering herbs", dialogs);
  clickOn(client, WindowId::Trade, "按钮_确认");
  if (!waitFor(
          [&] {
            return windowControl<IconList>(partner, WindowId::Trade, "图标列表框_对方交易栏信息")->cellCount() > 0;
          },
          10000))
    return fail("showing the offer", dialogs);
  clickOn(partner, WindowId::Trade, "按钮_交易灵石");
  windowControl<QLineEdit>(partner, WindowId::Trade, "编辑框_数量")->setText(QStringLiteral("120"));
  clickOn(partner, WindowId::Trade, "按钮_数量确认");
  clickOn(partner, WindowId::Trade, "按钮_确认");
  auto* confirm = windowControl<QPushButton>(client, WindowId::Trade, "按钮_确认");
  if (!waitFor([&] { return confirm->isVisible() && confirm->text() == QStringLiteral("交易"); }, 10000))
    return fail("seeing the partner's offer", dialogs);
  settle(500);
  save(main, out, "trade.png");
  clickOn(client, WindowId::Trade, "按钮_确认");
  clickOn(partner, WindowId::Trade, "按钮_确认");
  if (!waitFor([&] { return !client.windows().isOpen(WindowId::Trade); }, 10000)) return fail("trading", dialogs);
  settle(500);
  save(main, out, "trade-after.png");
  GameScreen* screenAfter = client.gameScreen().screen();
  if (!checked("trade-after.png",
               client.windows().isOpen(WindowId::Shop) && screenAfter->messages().shown() == MessageElement::None
                   ? QString()
                   : QStringLiteral("the feed panel lies over the shop")))
    return fail("checking the shop after the trade", dialogs);
  clickOn(client, WindowId::Shop, "按钮_离开");

  client.alchemy().openAlchemy(client.gameScreen().screen());
  const int ore = bagSlotOf(client, "10001");
  if (ore == 0 || !addFromBag(client, dialogs, WindowId::Alchemy, ore, "1"))
    return fail("loading the furnace", dialogs);
  const int pills = bagSlotOf(client, "10002");
  if (pills != 0) addFromBag(client, dialogs, WindowId::Alchemy, pills, "1");
  settle(500);
  save(main, out, "alchemy.png");
  clickOn(client, WindowId::Alchemy, "按钮_离开");

  FixedClock monday({2024, 3, 18, 10, 0, 0});
  client.town().setOfficeClock(&monday);
  if (!enterTown(client) || !clickOn(client, WindowId::Town, "图片框_包工头") ||
      !waitFor([&] { return client.windows().isOpen(WindowId::Mining); }, 5000))
    return fail("reaching the mine", dialogs);
  clickOn(client, WindowId::Mining, "按钮_开始");
  for (int click = 0; click < 6; ++click) clickOn(client, WindowId::Mining, "图片框_灵石");
  MineWindow* mine = client.mine().mineWindow();
  for (int tick = 0; tick < 37; ++tick) mine->timer().fire();
  settle(300);
  save(main, out, "mine.png");
  QWidget* score = windowControl(client, WindowId::Mining, "标签_灵石");
  QWidget* playArea = windowControl(client, WindowId::Mining, "分组框_点击范围");
  const QPoint scoreAt = score->mapTo(&main, QPoint(0, 0));
  if (!checked("mine.png", scoreAt.x() > main.width() / 2 && scoreAt.y() < playArea->mapTo(&main, QPoint(0, 0)).y()
                               ? QString()
                               : QStringLiteral("the count is not top right")))
    return fail("checking the mine", dialogs);
  clickOn(client, WindowId::Mining, "按钮_离开");
  client.town().setOfficeClock(nullptr);
  return 0;
}

}  // namespace qinglan::tour
