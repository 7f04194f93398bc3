// Every place in the client that opens a modal box, with a sign-off
// delivered through the hand-over while the box is open. Network handlers
// run inside the box's event loop, so the sign-off closes the very window
// whose code waits for the box; answering "yes" afterwards must neither
// touch freed memory nor send a request for the window that is gone. This
// program also runs under AddressSanitizer (the "modal" label).
//
// A window that opens a box adds its row here.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "app/alchemy_wiring.h"
#include "app/bag_wiring.h"
#include "app/client_app.h"
#include "app/forge_wiring.h"
#include "app/game_screen_wiring.h"
#include "app/meeting_wiring.h"
#include "app/mine_wiring.h"
#include "app/town_wiring.h"
#include "core/protocol_names.h"
#include "core/server_session.h"
#include "items/bag_window.h"
#include "items/forge_window.h"
#include "items/mine_window.h"
#include "items/quantity_prompt.h"
#include "protocol/clock.h"
#include "protocol/json_document.h"
#include "protocol/random.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "startup/settings.h"
#include "support/fake_zone.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/icon_list.h"
#include "ui/qt_hand_over.h"
#include "ui/row_list.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

using std::chrono::seconds;
using test::ScriptedDialogs;

constexpr const char* kReason = "您的账号在别处登录";

// A whole client signed in to a fake zone, with scripted boxes.
class ModalClient {
 public:
  ModalClient() : clock_({2024, 6, 1, 7, 5, 9}), zone_(clock_), web_([](httplib::Server&) {}) {
    Settings settings = Settings::inRunDirectory(runDir());
    for (const char* key : {"网站API", "官网", "测试网站", "物品数据"}) settings.write("服务", key, web_.base());
    std::filesystem::create_directories(runDir() / "资源/数据/战斗记录");
    // The client's waits shortened to a few event-loop rounds.
    auto shortWait = [](int) { test::waitFor([] { return false; }, std::chrono::milliseconds(20)); };
    app_ = std::make_unique<ClientApp>(ClientOptions{runDir(), runDir() / "lock"},
                                       ClientSeams{&dialogs, &clock_, &random_, shortWait, {}});
    // Connected by the test, not by a zone pick in the login window (whose
    // zone check would stop a connection it did not make); the sign-off
    // still opens that window.
    auto openLogin = std::move(app_->hooks().openLogin);
    app_->hooks().openLogin = {};
    EXPECT_EQ(app_->start(), std::nullopt);
    app_->hooks().openLogin = std::move(openLogin);
    EXPECT_TRUE(app_->session()->connectZone("127.0.0.1", zone_.port()));
    EXPECT_TRUE(zone_.waitForClient());
    EXPECT_TRUE(test::waitFor([&] { return app_->session()->state() == ServerSession::State::Connected; }));
    app_->state().credentials = {"qingyun", "secret"};
    app_->gameScreen().actions().restart = [this] { ++restarts; };
  }
  ~ModalClient() {
    app_->quit();
    app_.reset();
    test::processEvents();
  }

  std::filesystem::path runDir() const { return run_.path().toStdString(); }
  ClientApp& app() { return *app_; }
  WindowRegistry& windows() { return app_->windows(); }
  test::FakeZone& zone() { return zone_; }
  FixedClock& clock() { return clock_; }

  bool openScreen(NextScreen next, WindowId id) {
    app_->mainWindow().requestScreen(next);
    return test::waitFor([&] { return windows().isOpen(id); });
  }
  template <typename T = QWidget>
  T* control(WindowId window, const char* name) {
    QWidget* open = windows().find(window);
    return open ? open->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  bool deliver(const std::string& type, const std::string& data) { return zone_.send(type, data); }

  // Every feature window is closed and the login window is open.
  bool signedOff() {
    for (WindowId id : windowsClosedOnSignOff())
      if (windows().isOpen(id)) return false;
    return windows().isOpen(WindowId::Login);
  }
  // True once every handler queued so far has run: a caller from another
  // thread waits behind them in the hand-over.
  bool handlersDone() {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread caller([this, done] { app_->handOver().runOnUi([done] { *done = true; }); });
    const bool ran = test::waitFor([&] { return done->load(); }, seconds(10));
    caller.join();
    return ran;
  }

  ScriptedDialogs dialogs;
  int restarts = 0;

 private:
  QTemporaryDir run_;
  FixedClock clock_;
  test::FakeZone zone_;
  test::LoopbackHttpServer web_;
  ScriptedRandom random_;
  std::unique_ptr<ClientApp> app_;
};

struct ModalPlace {
  const char* name;
  WindowId window;  // the window whose code opens the box
  // Brings the client to the window and opens the box as a player would
  // (or as the zone's message does).
  std::function<bool(ModalClient&)> arrive;
  std::function<void(ModalClient&)> open;
  std::function<void(ScriptedDialogs&)> answerYes;
  // What "yes" would send while the window is open; never sent once the
  // sign-off has closed it. Empty: the box only informs.
  const char* sentOnYes;
  // A handler opens the box; the io thread waits for it, so the sign-off
  // arrives once it has been answered.
  bool handlerBox = false;
};

void yesBox(ScriptedDialogs& d) { d.answerMessageBox(0); }
void yesSystem(ScriptedDialogs& d) { d.answerSystem(SystemAnswer::Yes); }

bool atGameScreen(ModalClient& c) { return c.openScreen(NextScreen::GameScreen, WindowId::GameScreen); }

bool atSheet(ModalClient& c) {
  if (!atGameScreen(c)) return false;
  test::click(c.control(WindowId::GameScreen, "图片框_头像"));
  return test::waitFor([&] { return c.windows().isOpen(WindowId::CharacterSheet); });
}

bool atCreation(ModalClient& c) {
  if (!c.openScreen(NextScreen::CharacterCreation, WindowId::CharacterCreation)) return false;
  auto* name = c.control<EditBox>(WindowId::CharacterCreation, "编辑框_道号");
  name->setFocus();
  test::typeText(name, "青云子");
  return true;
}

bool atLogin(ModalClient& c) { return c.openScreen(NextScreen::Login, WindowId::Login); }

// A battle row in the misc list, whose record a double-click reads back.
bool atBattleRow(ModalClient& c) {
  if (!atGameScreen(c)) return false;
  c.deliver("杂项消息", R"({"类型":"战斗","内容":"你胜了","战斗过程":"第一回合"})");
  auto& list = c.app().gameScreen().screen()->messages().misc();
  return test::waitFor([&] { return list.widget()->rowCount() == 1; }) &&
         test::waitFor([&] { return !c.dialogs.asked().empty(); });  // the battle's own notice
}

void clickOn(ModalClient& c, WindowId window, const char* name) { test::click(c.control(window, name)); }

// The bag open with a sword in slot 3, its kind known from the catalogue.
bool atBag(ModalClient& c) {
  if (!atGameScreen(c)) return false;
  c.app().state().catalogue.publish(JsonDocument::fromText(R"({"12":{"名称":"青锋剑","类型":"2"}})"));
  clickOn(c, WindowId::GameScreen, "超级按钮_包裹");
  if (!test::waitFor([&] { return c.windows().isOpen(WindowId::Bag); })) return false;
  c.deliver("灵石_背包",
            R"({"灵石":"10","背包":{"1":{"ID":"0"},"2":{"ID":"0"},"3":{"ID":"12","类型":"2","数量":"1"}}})");
  auto* bag = qobject_cast<BagWindow*>(c.windows().find(WindowId::Bag));
  return test::waitFor([&] { return bag->loaded(); });
}

void rightClickFirstCell(ModalClient& c) {
  auto* grid = c.control<IconList>(WindowId::Bag, "图标列表框_背包");
  test::rightClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
}

// The quantity prompt open over the bag for 出售, with "0" typed.
bool atSellPrompt(ModalClient& c) {
  if (!atBag(c)) return false;
  c.dialogs.answerMenu(1);
  rightClickFirstCell(c);
  QuantityPrompt* prompt = c.app().bag().prompter().openPrompt();
  if (!prompt) return false;
  auto* quantity = prompt->findChild<EditBox*>("编辑框_数量");
  quantity->setFocus();
  test::typeText(quantity, "0");
  return true;
}

// The town on the client's Saturday morning.
bool atTown(ModalClient& c) {
  if (!atGameScreen(c)) return false;
  clickOn(c, WindowId::GameScreen, "按钮_闲云城");
  return test::waitFor([&] { return c.windows().isOpen(WindowId::Town); });
}

// The service window as the town's doors open it, with the given text in
// one of the registry office's boxes.
std::function<bool(ModalClient&)> atService(const char* keeper, const char* business = nullptr,
                                            const char* box = nullptr, const char* text = "") {
  return [=](ModalClient& c) {
    if (!atGameScreen(c)) return false;
    c.app().town().openService(c.app().gameScreen().screen(), QString::fromUtf8(keeper));
    if (!c.windows().isOpen(WindowId::Service)) return false;
    if (business) clickOn(c, WindowId::Service, business);
    if (box) c.control<EditBox>(WindowId::Service, box)->setText(QString::fromUtf8(text));
    return true;
  };
}

// A tomb exploration under way: a second press only tells so.
bool atTombExploring(ModalClient& c) {
  if (!atService("古墓")(c)) return false;
  clickOn(c, WindowId::Service, "按钮_探索古墓");
  return c.app().town().tomb().seconds == 30;
}

// The forge with the sword of bag slot 3 in its slot.
bool atForge(ModalClient& c) {
  if (!atGameScreen(c)) return false;
  c.app().state().catalogue.publish(JsonDocument::fromText(R"({"12":{"名称":"青锋剑","类型":"2"}})"));
  c.app().forge().openForge(c.app().gameScreen().screen());
  auto* forge = c.app().forge().forgeWindow();
  if (!forge) return false;
  c.deliver("灵石_背包",
            R"({"灵石":"10","背包":{"1":{"ID":"0"},"2":{"ID":"0"},"3":{"ID":"12","类型":"2","数量":"1"}}})");
  auto* list = c.control<IconList>(WindowId::Forge, "图标列表框_装备栏");
  if (!test::waitFor([&] { return list->cellCount() == 1; })) return false;
  emit list->cellClicked(0);
  return forge->forgeSlot() == "3";
}

// A 强化 result arrived: its light played through to the outcome's box.
void playForgeOutcome(ModalClient& c) {
  c.deliver("杂项消息", R"({"类型":"强化","内容":"强化成功。"})");
  ASSERT_TRUE(test::waitFor([&] {
    ForgeWindow* forge = c.app().forge().forgeWindow();
    return forge && forge->animationTimer().running();
  }));
  QPointer<ForgeWindow> forge = c.app().forge().forgeWindow();
  for (int tick = 0; forge && !forge->isClosed() && forge->animationTimer().running() && tick < 1000; ++tick)
    forge->animationTimer().fire();
}

// The shop with one item on its grid.
bool atShop(ModalClient& c) {
  if (!atGameScreen(c)) return false;
  ShopPriceList& prices = c.app().state().shopPrices;
  prices.publish(prices.beginDownload(), {{"12", "100"}});
  c.app().town().doors().shop(c.app().gameScreen().screen());
  return c.windows().isOpen(WindowId::Shop);
}

void rightClickFirstShopCell(ModalClient& c) {
  auto* grid = c.control<IconList>(WindowId::Shop, "图标列表框_商店");
  test::rightClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
}

// The quantity prompt open over the shop for 购买, with "0" typed.
bool atBuyPrompt(ModalClient& c) {
  if (!atShop(c)) return false;
  c.dialogs.answerMenu(0);
  rightClickFirstShopCell(c);
  QuantityPrompt* prompt = c.app().bag().prompter().openPrompt();
  if (!prompt) return false;
  auto* quantity = prompt->findChild<EditBox*>("编辑框_数量");
  quantity->setFocus();
  test::typeText(quantity, "0");
  return true;
}

bool atWorldMap(ModalClient& c) {
  if (!atGameScreen(c)) return false;
  clickOn(c, WindowId::GameScreen, "按钮_大陆");
  return test::waitFor([&] { return c.windows().isOpen(WindowId::WorldMap); });
}

// The boss window at a place chosen on the map.
std::function<bool(ModalClient&)> atPlace(const char* button, bool busy = false) {
  return [button, busy](ModalClient& c) {
    if (!atWorldMap(c)) return false;
    if (busy) {
      c.deliver("副本_置状态", R"({"副本名称":"炼妖塔","时间":"30"})");
      if (!test::waitFor([&] { return c.app().state().activity.state == "炼妖塔"; })) return false;
    }
    clickOn(c, WindowId::WorldMap, button);
    return test::waitFor([&] { return c.windows().isOpen(WindowId::Boss); });
  };
}

// The skills window with the given insight and a passive skill learned,
// on the given panel.
std::function<bool(ModalClient&)> atSkills(const char* insight, const char* tab = "超级按钮_功力") {
  return [=](ModalClient& c) {
    if (!atGameScreen(c)) return false;
    clickOn(c, WindowId::GameScreen, "超级按钮_功法");
    if (!test::waitFor([&] { return c.windows().isOpen(WindowId::Skills); })) return false;
    c.deliver("专精_技能属性",
              std::string(R"({"专精":{"感悟":")") + insight +
                  R"("},"技能":{"技能一":{"ID":"0"},"技能二":{"ID":"1004","熟练":"3"},"技能三":{"ID":"0"}}})");
    if (!test::waitFor([&] { return c.app().state().skills.insight == insight; })) return false;
    clickOn(c, WindowId::Skills, tab);
    return true;
  };
}

// The mastery prompt open over the skills window with more than the insight typed.
bool atMasteryPrompt(ModalClient& c) {
  if (!atSkills("5")(c)) return false;
  clickOn(c, WindowId::Skills, "按钮_武学_加");
  QuantityPrompt* prompt = c.app().bag().prompter().openPrompt();
  if (!prompt) return false;
  auto* quantity = prompt->findChild<EditBox*>("编辑框_数量");
  quantity->setFocus();
  test::typeText(quantity, "6");
  return true;
}

// The team window drawn with this leader and 白鹤 as the first member.
std::function<bool(ModalClient&)> atTeam(const char* leader) {
  return [=](ModalClient& c) {
    if (!atGameScreen(c)) return false;
    clickOn(c, WindowId::GameScreen, "超级按钮_队伍");
    if (!test::waitFor([&] { return c.windows().isOpen(WindowId::Team); })) return false;
    c.deliver("队伍数据", std::string(R"({"队长":")") + leader + R"(","队员1":"白鹤","队员2":""})");
    return test::waitFor([&] {
      return c.control<QAbstractButton>(WindowId::Team, "超级按钮_队员1")->text() == QString::fromUtf8(leader);
    });
  };
}

// The sect hall for a player of this sect and race, on one section.
std::function<bool(ModalClient&)> atSect(const char* sect, const char* race, const char* section = nullptr) {
  return [=](ModalClient& c) {
    if (!atGameScreen(c)) return false;
    c.deliver("基础三属性", std::string(R"({"道号":"青云子","健康":"10","血量":"10","宗门":")") + sect +
                                R"(","种族":")" + race + R"("})");
    if (!test::waitFor([&] { return c.app().state().playerStatus.sect == sect; })) return false;
    clickOn(c, WindowId::GameScreen, "超级按钮_宗门");
    if (!test::waitFor([&] { return c.windows().isOpen(WindowId::Sect); })) return false;
    if (section) clickOn(c, WindowId::Sect, section);
    return true;
  };
}

// The shop's trade tab, with a partner's name typed or none.
std::function<bool(ModalClient&)> atTradeTab(const char* name) {
  return [=](ModalClient& c) {
    if (!atShop(c)) return false;
    clickOn(c, WindowId::Shop, "超级按钮_交易");
    auto* box = c.control<EditBox>(WindowId::Shop, "编辑框_道号");
    if (!box) return false;
    if (*name) box->setText(QString::fromUtf8(name));
    return true;
  };
}

// A trade window opened by the zone, its bag list holding herbs in slot 1.
bool atTrade(ModalClient& c) {
  if (!atGameScreen(c)) return false;
  c.deliver("交易_进入交易", "玄真");
  if (!test::waitFor([&] { return c.windows().isOpen(WindowId::Trade); })) return false;
  c.deliver("灵石_背包", R"({"灵石":"10","背包":{"1":{"ID":"10001","类型":"1","数量":"5"}}})");
  auto* list = c.control<IconList>(WindowId::Trade, "图标列表框_背包");
  return test::waitFor([&] { return list->cellCount() == 1; });
}

// The alchemy room with the same herbs.
bool atAlchemy(ModalClient& c) {
  if (!atGameScreen(c)) return false;
  c.app().alchemy().openAlchemy(c.app().gameScreen().screen());
  if (!c.windows().isOpen(WindowId::Alchemy)) return false;
  c.deliver("灵石_背包", R"({"灵石":"10","背包":{"1":{"ID":"10001","类型":"1","数量":"5"}}})");
  auto* list = c.control<IconList>(WindowId::Alchemy, "图标列表框_背包");
  return test::waitFor([&] { return list->cellCount() == 1; });
}

void rightClickFirst(ModalClient& c, WindowId window) {
  auto* grid = c.control<IconList>(window, "图标列表框_背包");
  test::rightClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
}

// The quantity panel of the window open over the herbs, with more typed
// than the slot holds.
std::function<bool(ModalClient&)> atTooMany(bool (*arrive)(ModalClient&), WindowId window) {
  return [=](ModalClient& c) {
    if (!arrive(c)) return false;
    c.dialogs.answerMenu(0);
    rightClickFirst(c, window);
    auto* quantity = c.control<EditBox>(window, "编辑框_数量");
    if (!quantity || !quantity->isVisible()) return false;
    quantity->setText(QStringLiteral("9"));
    return true;
  };
}

// Both offers shown: the trade window's button reads 交易.
bool atTradeReady(ModalClient& c) {
  if (!atTrade(c)) return false;
  clickOn(c, WindowId::Trade, "按钮_确认");  // its notice answered
  c.deliver("交易_交易内容",
            R"({"1":{"背包ID":"3","ID":"10001","类型":"1","数量":"1","耐久":"0","数值":"0"},"灵石":"0"})");
  auto* confirm = c.control<QAbstractButton>(WindowId::Trade, "按钮_确认");
  return test::waitFor([&] { return confirm->isVisible() && confirm->text() == QStringLiteral("交易"); });
}

// The mine, at its start button or one tick before a run's end.
bool atMine(ModalClient& c) {
  if (!atGameScreen(c)) return false;
  c.app().mine().openMine(c.app().gameScreen().screen());
  return c.windows().isOpen(WindowId::Mining);
}
bool atMineRunEnding(ModalClient& c) {
  if (!atMine(c)) return false;
  clickOn(c, WindowId::Mining, "按钮_开始");  // its question answered
  MineWindow* mine = c.app().mine().mineWindow();
  for (int tick = 1; tick < kMineSeconds; ++tick) mine->timer().fire();
  return mine->run().running() && mine->run().remaining() == 1;
}

// The cultivation window over the game screen, with the given 道号 typed.
std::function<bool(ModalClient&)> atCultivation(const char* name = "") {
  return [name](ModalClient& c) {
    if (!atGameScreen(c)) return false;
    clickOn(c, WindowId::GameScreen, "超级按钮_修炼");
    if (!test::waitFor([&] { return c.windows().isOpen(WindowId::Cultivation); })) return false;
    c.control<EditBox>(WindowId::Cultivation, "编辑框_道号_挑战")->setText(QString::fromUtf8(name));
    return true;
  };
}

// The marriage broker as the town's 花月媒 opens it, with a 道号 typed.
std::function<bool(ModalClient&)> atBroker(const char* name = "") {
  return [name](ModalClient& c) {
    if (!atGameScreen(c)) return false;
    c.app().meeting().openMarriageBroker(c.app().gameScreen().screen());
    if (!c.windows().isOpen(WindowId::MarriageBroker)) return false;
    c.control<EditBox>(WindowId::MarriageBroker, "编辑框_道号_喜结良缘")->setText(QString::fromUtf8(name));
    return true;
  };
}

bool atArena(ModalClient& c) {
  if (!atGameScreen(c)) return false;
  c.app().meeting().openArena(c.app().gameScreen().screen());
  return c.windows().isOpen(WindowId::Arena);
}

const ModalPlace kPlaces[] = {
    {"creation: the confirmation system box", WindowId::CharacterCreation, atCreation,
     [](ModalClient& c) { clickOn(c, WindowId::CharacterCreation, "按钮_开启仙途"); }, yesSystem, "新建角色"},
    {"creation: a refused name", WindowId::CharacterCreation,
     [](ModalClient& c) { return c.openScreen(NextScreen::CharacterCreation, WindowId::CharacterCreation); },
     [](ModalClient& c) { clickOn(c, WindowId::CharacterCreation, "按钮_开启仙途"); }, yesBox, ""},
    {"creation: the zone's refusal", WindowId::CharacterCreation,
     [](ModalClient& c) { return c.openScreen(NextScreen::CharacterCreation, WindowId::CharacterCreation); },
     [](ModalClient& c) { c.deliver("新建角色", "道号已被占用"); }, yesBox, "", true},
    {"sheet: taking a treasure off", WindowId::CharacterSheet, atSheet,
     [](ModalClient& c) { test::rightClick(c.control(WindowId::CharacterSheet, "超级按钮_武器")); }, yesBox,
     "卸下法宝"},
    {"game screen: the restart question", WindowId::GameScreen, atGameScreen,
     [](ModalClient& c) { clickOn(c, WindowId::GameScreen, "按钮_大退"); }, yesBox, ""},
    {"game screen: the town guard", WindowId::GameScreen,
     [](ModalClient& c) {
       if (!atGameScreen(c)) return false;
       c.deliver("基础三属性", R"({"道号":"青云子","健康":"10","血量":"10","邪心值":"51"})");
       return test::waitFor([&] { return c.app().state().playerStatus.evil == "51"; });
     },
     [](ModalClient& c) { clickOn(c, WindowId::GameScreen, "按钮_闲云城"); }, yesBox, ""},
    {"game screen: a pending notice", WindowId::GameScreen, atGameScreen,
     [](ModalClient& c) { c.deliver("信息框", "天降祥瑞"); }, yesBox, ""},
    {"game screen: a battle record read back", WindowId::GameScreen, atBattleRow,
     [](ModalClient& c) {
       RowList* list = c.app().gameScreen().screen()->messages().misc().widget();
       const QRect first = list->visualRect(list->model()->index(0, 0));
       test::doubleClick(list->viewport(), first.center());
     },
     yesBox, ""},
    {"feed: a misc message's notice", WindowId::GameScreen, atGameScreen,
     [](ModalClient& c) { c.deliver("杂项消息", R"({"类型":"出售","内容":"出售成功"})"); }, yesBox, "", true},
    {"bag: the item menu", WindowId::Bag, atBag, rightClickFirstCell, [](ScriptedDialogs& d) { d.answerMenu(0); },
     "装备法宝"},
    {"quantity prompt: the quantity refused", WindowId::Bag, atSellPrompt,
     [](ModalClient& c) {
       test::click(c.app().bag().prompter().openPrompt()->findChild<QAbstractButton*>("按钮_使用_出售"));
     },
     yesBox, "物品_使用出售"},
    {"forge: an empty slot", WindowId::Forge,
     [](ModalClient& c) {
       if (!atForge(c)) return false;
       test::rightClick(c.control(WindowId::Forge, "超级按钮_强化修理栏"));
       return c.app().forge().forgeWindow()->forgeSlot().empty();
     },
     [](ModalClient& c) { clickOn(c, WindowId::Forge, "按钮_强化"); }, yesBox, ""},
    {"forge: the refine question", WindowId::Forge, atForge,
     [](ModalClient& c) { clickOn(c, WindowId::Forge, "按钮_强化"); }, yesBox, "法宝_强化_修理"},
    {"forge: the repair question", WindowId::Forge, atForge,
     [](ModalClient& c) { clickOn(c, WindowId::Forge, "按钮_修理"); }, yesBox, "法宝_强化_修理"},
    {"forge: the outcome after the light", WindowId::Forge, atForge, playForgeOutcome, yesBox, ""},
    {"shop: the buy menu", WindowId::Shop, atShop, rightClickFirstShopCell, [](ScriptedDialogs& d) { d.answerMenu(0); },
     ""},
    {"quantity prompt over the shop: the quantity refused", WindowId::Shop, atBuyPrompt,
     [](ModalClient& c) {
       test::click(c.app().bag().prompter().openPrompt()->findChild<QAbstractButton*>("按钮_使用_出售"));
     },
     yesBox, "物品_购买"},
    {"world map: the town guard", WindowId::WorldMap,
     [](ModalClient& c) {
       if (!atWorldMap(c)) return false;
       c.deliver("基础三属性", R"({"道号":"青云子","健康":"10","血量":"10","邪心值":"51"})");
       return test::waitFor([&] { return c.app().state().playerStatus.evil == "51"; });
     },
     [](ModalClient& c) { clickOn(c, WindowId::WorldMap, "超级按钮_闲云城"); }, yesBox, ""},
    {"boss window: busy", WindowId::Boss, atPlace("超级按钮_白马湖", true),
     [](ModalClient& c) { clickOn(c, WindowId::Boss, "按钮_历练"); }, yesBox, ""},
    {"boss window: the sect war question", WindowId::Boss, atPlace("超级按钮_荒岩州"),
     [](ModalClient& c) { clickOn(c, WindowId::Boss, "按钮_攻占"); }, yesBox, "宗门_宗门战"},
    {"boss window: a protected place", WindowId::Boss, atPlace("超级按钮_天道山"),
     [](ModalClient& c) { clickOn(c, WindowId::Boss, "按钮_攻占"); }, yesBox, ""},
    {"script check: a wrong code", WindowId::ScriptCheck,
     [](ModalClient& c) {
       if (!atWorldMap(c)) return false;
       c.deliver("杂项消息", R"({"类型":"脚本检测","内容":"请完成脚本检测"})");
       if (!test::waitFor([&] { return c.app().state().scriptCheck.pending; })) return false;
       clickOn(c, WindowId::WorldMap, "超级按钮_闲云城");
       return test::waitFor([&] { return c.windows().isOpen(WindowId::ScriptCheck); });
     },
     [](ModalClient& c) { clickOn(c, WindowId::ScriptCheck, "按钮1"); }, yesSystem, ""},
    {"shop: a trade without a name", WindowId::Shop, atTradeTab(""),
     [](ModalClient& c) { clickOn(c, WindowId::Shop, "按钮_交易申请"); }, yesBox, ""},
    {"shop: the trade application question", WindowId::Shop, atTradeTab("玄真"),
     [](ModalClient& c) { clickOn(c, WindowId::Shop, "按钮_交易申请"); }, yesBox, "交易申请"},
    {"feed: another player asks to trade", WindowId::GameScreen, atGameScreen,
     [](ModalClient& c) { c.deliver("交易_是否同意", "道友【玄真】想与您交易，是否同意？"); }, yesBox, "", true},
    {"trade: the add menu", WindowId::Trade, atTrade, [](ModalClient& c) { rightClickFirst(c, WindowId::Trade); },
     [](ScriptedDialogs& d) { d.answerMenu(0); }, ""},
    {"trade: more than the bag holds", WindowId::Trade, atTooMany(atTrade, WindowId::Trade),
     [](ModalClient& c) { clickOn(c, WindowId::Trade, "按钮_数量确认"); }, yesBox, ""},
    {"trade: the offer shown", WindowId::Trade, atTrade,
     [](ModalClient& c) { clickOn(c, WindowId::Trade, "按钮_确认"); }, yesBox, ""},
    {"trade: the settle question", WindowId::Trade, atTradeReady,
     [](ModalClient& c) { clickOn(c, WindowId::Trade, "按钮_确认"); }, yesBox, "交易_结算"},
    {"alchemy: the add menu", WindowId::Alchemy, atAlchemy,
     [](ModalClient& c) { rightClickFirst(c, WindowId::Alchemy); }, [](ScriptedDialogs& d) { d.answerMenu(0); }, ""},
    {"alchemy: more than the bag holds", WindowId::Alchemy, atTooMany(atAlchemy, WindowId::Alchemy),
     [](ModalClient& c) { clickOn(c, WindowId::Alchemy, "按钮_数量确认"); }, yesBox, ""},
    {"mine: the start question", WindowId::Mining, atMine,
     [](ModalClient& c) { clickOn(c, WindowId::Mining, "按钮_开始"); }, yesBox, ""},
    {"mine: the claim at the run's end", WindowId::Mining, atMineRunEnding,
     [](ModalClient& c) { c.app().mine().mineWindow()->timer().fire(); }, yesBox, "挖矿游戏"},
    {"settings: the boss key's restart hint", WindowId::Settings,
     [](ModalClient& c) {
       if (!atGameScreen(c)) return false;
       clickOn(c, WindowId::GameScreen, "超级按钮_设置");
       return test::waitFor([&] { return c.windows().isOpen(WindowId::Settings); });
     },
     [](ModalClient& c) {
       auto* enable = c.control<QAbstractButton>(WindowId::Settings, "选择框_启用");
       test::click(enable, {7, enable->height() / 2});
     },
     yesSystem, ""},
    {"town: the tomb keeper on another day", WindowId::Town, atTown,
     [](ModalClient& c) { clickOn(c, WindowId::Town, "图片框_茅山弟子"); }, yesBox, ""},
    {"town: the foreman on another day", WindowId::Town, atTown,
     [](ModalClient& c) { clickOn(c, WindowId::Town, "图片框_包工头"); }, yesBox, ""},
    {"registry office: an empty name", WindowId::Service, atService("户部", "按钮_改名业务"),
     [](ModalClient& c) { clickOn(c, WindowId::Service, "按钮_修改道号"); }, yesBox, ""},
    {"registry office: the rename question", WindowId::Service,
     atService("户部", "按钮_改名业务", "编辑框_道号_改名", "紫霞仙子"),
     [](ModalClient& c) { clickOn(c, WindowId::Service, "按钮_修改道号"); }, yesBox, "户部_更改道号"},
    {"registry office: an empty password", WindowId::Service, atService("户部", "按钮_改密业务"),
     [](ModalClient& c) { clickOn(c, WindowId::Service, "按钮_修改密码"); }, yesBox, ""},
    {"registry office: the password question", WindowId::Service,
     atService("户部", "按钮_改密业务", "编辑框_道号_改密", "new-secret"),
     [](ModalClient& c) { clickOn(c, WindowId::Service, "按钮_修改密码"); }, yesBox, "户部_修改密码"},
    {"tomb: exploring already", WindowId::Service, atTombExploring,
     [](ModalClient& c) { clickOn(c, WindowId::Service, "按钮_探索古墓"); }, yesBox, ""},
    {"skills: no insight for a mastery", WindowId::Skills, atSkills("0"),
     [](ModalClient& c) { clickOn(c, WindowId::Skills, "按钮_体质_加"); }, yesBox, ""},
    {"skills: the prompt's insight refusal", WindowId::Skills, atMasteryPrompt,
     [](ModalClient& c) {
       test::click(c.app().bag().prompter().openPrompt()->findChild<QAbstractButton*>("按钮_使用_出售"));
     },
     yesBox, "专精"},
    {"skills: training an empty slot", WindowId::Skills, atSkills("5", "超级按钮_法术"),
     [](ModalClient& c) { clickOn(c, WindowId::Skills, "按钮_增加熟练1"); }, yesBox, ""},
    {"skills: the forgetting question", WindowId::Skills, atSkills("5", "超级按钮_法术"),
     [](ModalClient& c) { clickOn(c, WindowId::Skills, "按钮_遗忘法术2"); }, yesBox, "技能_熟练_遗忘"},
    {"team: an empty leader's name", WindowId::Team, atTeam("无"),
     [](ModalClient& c) { clickOn(c, WindowId::Team, "按钮_加入队伍"); }, yesBox, ""},
    {"team: the kick question", WindowId::Team, atTeam("青云子"),
     [](ModalClient& c) { test::rightClick(c.control(WindowId::Team, "超级按钮_队员2")); }, yesBox, "队伍_踢队员"},
    {"sect: an empty sect name", WindowId::Sect,
     [](ModalClient& c) {
       if (!atSect("空", "1")(c)) return false;
       c.control<EditBox>(WindowId::Sect, "编辑框_宗门")->clear();
       return true;
     },
     [](ModalClient& c) { clickOn(c, WindowId::Sect, "按钮_加入宗门"); }, yesBox, ""},
    {"sect: founding a sect", WindowId::Sect, atSect("空", "2"),
     [](ModalClient& c) { clickOn(c, WindowId::Sect, "按钮_建立宗门"); }, yesBox, ""},
    {"sect: a refusal before its guide line", WindowId::Sect, atSect("道天宗", "1"),
     [](ModalClient& c) { clickOn(c, WindowId::Sect, "按钮_宗门建设"); }, yesBox, ""},
    {"sect: a refusal with its guide line after", WindowId::Sect, atSect("道天宗", "1", "按钮_藏经阁"),
     [](ModalClient& c) { clickOn(c, WindowId::Sect, "按钮_学习功法2"); }, yesBox, ""},
    {"sect: the learning question", WindowId::Sect, atSect("道天宗", "1", "按钮_藏经阁"),
     [](ModalClient& c) { clickOn(c, WindowId::Sect, "按钮_学习功法1"); }, yesBox, "宗门_学习功法"},
    {"sect: the leaving question", WindowId::Sect, atSect("极魔宗", "3"),
     [](ModalClient& c) { clickOn(c, WindowId::Sect, "按钮_退出宗门"); }, yesBox, "宗门_退出"},
    {"arena: challenging a place", WindowId::Arena, atArena,
     [](ModalClient& c) { clickOn(c, WindowId::Arena, "超级按钮_榜三"); }, yesBox, "演武榜_挑战"},
    {"cultivation: an empty name", WindowId::Cultivation, atCultivation(),
     [](ModalClient& c) { clickOn(c, WindowId::Cultivation, "按钮_挑战"); }, yesBox, ""},
    {"cultivation: the duel question", WindowId::Cultivation, atCultivation("紫霞仙子"),
     [](ModalClient& c) { clickOn(c, WindowId::Cultivation, "按钮_挑战"); }, yesBox, "战斗_挑战道友"},
    {"broker: an empty name", WindowId::MarriageBroker, atBroker(),
     [](ModalClient& c) { clickOn(c, WindowId::MarriageBroker, "按钮_喜结良缘"); }, yesBox, ""},
    {"broker: the proposal question", WindowId::MarriageBroker, atBroker("紫霞仙子"),
     [](ModalClient& c) { clickOn(c, WindowId::MarriageBroker, "按钮_喜结良缘"); }, yesBox, "喜结良缘"},
    {"broker: the parting question", WindowId::MarriageBroker, atBroker(),
     [](ModalClient& c) { clickOn(c, WindowId::MarriageBroker, "按钮_好聚好散"); }, yesBox, "好聚好散"},
    // The invitations belong to no window: their answer goes out before
    // the sign-off is read, and nothing of a window is touched after it.
    {"invitation: a proposal", WindowId::GameScreen, atGameScreen,
     [](ModalClient& c) { c.deliver("喜结良缘_是否同意", "紫霞仙子托花月媒向你求亲"); }, yesBox, "", true},
    {"invitation: dual cultivation", WindowId::GameScreen, atGameScreen,
     [](ModalClient& c) { c.deliver("双修_是否同意", "道侣邀你一同双修"); }, yesBox, "", true},
    // × where the desktop has no tray host (offscreen has none). Answered
    // "no": "yes" ends the program, which is no place to look for more.
    {"main window: × without a tray", WindowId::Main, atGameScreen,
     [](ModalClient& c) { test::click(c.app().mainWindow().findChild<QAbstractButton*>("按钮_关闭")); },
     [](ScriptedDialogs& d) { d.answerSystem(SystemAnswer::No); }, ""},
    {"login: a refused sign-in", WindowId::Login, atLogin,
     [](ModalClient& c) {
       auto* login = c.control<QAbstractButton>(WindowId::Login, "按钮_登录");
       login->show();
       test::click(login);
     },
     yesBox, ""},
    {"login: the zone's refusal", WindowId::Login, atLogin, [](ModalClient& c) { c.deliver("登录", "密码错误"); },
     yesBox, "", true},
    {"login: the registration answer", WindowId::Login, atLogin, [](ModalClient& c) { c.deliver("注册", "注册成功"); },
     yesBox, "", true},
};

TEST(ModalSignOff, EveryBoxSurvivesASignOffWhileItIsOpen) {
  for (const ModalPlace& place : kPlaces) {
    SCOPED_TRACE(place.name);
    ModalClient client;
    ASSERT_TRUE(place.arrive(client));
    QPointer<QWidget> window = client.windows().find(place.window);
    ASSERT_TRUE(window);
    const bool closedBySignOff =
        place.window != WindowId::Login && place.window != WindowId::Settings && place.window != WindowId::Main;
    const std::size_t askedBefore = client.dialogs.asked().size();
    const std::size_t sentBefore = client.zone().requests().size();

    bool boxOpened = false;
    client.dialogs.whileBoxOpen([&] {
      if (boxOpened) return;  // a later box (the sign-off's own) passes
      boxOpened = true;
      client.deliver("下线", kReason);
      // A handler's box holds the io thread: the sign-off is read after it.
      if (!place.handlerBox) {
        EXPECT_TRUE(test::waitFor([&] { return client.signedOff(); }, seconds(10)));
        EXPECT_TRUE(window) << "deleted while its box was open";
      }
    });
    place.answerYes(client.dialogs);
    place.open(client);
    ASSERT_TRUE(test::waitFor([&] { return boxOpened; }, seconds(10)));
    EXPECT_GT(client.dialogs.asked().size(), askedBefore);
    ASSERT_TRUE(test::waitFor([&] { return client.signedOff(); }, seconds(10)));
    ASSERT_TRUE(client.handlersDone());

    if (closedBySignOff) {
      // Outside a running event loop deferred deletions go only when asked for.
      EXPECT_TRUE(test::waitFor([&] {
        test::processEvents();
        return window.isNull();
      })) << "a closed window was never deleted";
      EXPECT_EQ(client.windows().heldWindows(), 0u);
      if (*place.sentOnYes) {
        const auto sent = client.zone().requests();
        for (std::size_t i = sentBefore; i < sent.size(); ++i)
          EXPECT_NE(JsonDocument::fromText(sent[i]).text("类型"), place.sentOnYes) << "sent for a closed window";
      }
      EXPECT_EQ(client.restarts, 0);
    }
  }
}

// The prompt has no event loop of its own: a sign-off while it is open
// closes it with the bag, and nothing it held is sent.
TEST(ModalSignOff, TheQuantityPromptGoesWithItsBag) {
  ModalClient client;
  ASSERT_TRUE(atSellPrompt(client));
  QPointer<QuantityPrompt> prompt = client.app().bag().prompter().openPrompt();
  const std::size_t sentBefore = client.zone().requests().size();
  client.deliver("下线", kReason);
  ASSERT_TRUE(test::waitFor([&] { return client.signedOff(); }, seconds(10)));
  EXPECT_FALSE(client.windows().isOpen(WindowId::QuantityPrompt));
  if (prompt) prompt->confirm();
  EXPECT_TRUE(test::waitFor([&] {
    test::processEvents();
    return prompt.isNull();
  }));
  const auto sent = client.zone().requests();
  for (std::size_t i = sentBefore; i < sent.size(); ++i)
    EXPECT_NE(JsonDocument::fromText(sent[i]).text("类型"), "物品_使用出售");
}

}  // namespace
}  // namespace qinglan
