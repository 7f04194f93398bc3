// Trading, alchemy and the mine against the practice zone. Two whole
// clients meet in the same zone: 青云子 asks 玄真 from the shop's trade tab,
// each fills an offer in the trade window, both press 交易 and the bags are
// checked after; a sign-out in the middle closes the other's window with
// nothing moved; a lying 青云子 who swaps the sword he showed for its plain
// twin gets no trade. Then 青云子 brews in the alchemy room and mines on a
// Monday.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/alchemy_wiring.h"
#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "app/mine_wiring.h"
#include "app/town_wiring.h"
#include "app/trade_wiring.h"
#include "core/server_session.h"
#include "items/alchemy_window.h"
#include "items/mine_window.h"
#include "items/trade_window.h"
#include "protocol/json_document.h"
#include "protocol/random.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "startup/settings.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/icon_list.h"
#include "ui/qt_ui_side.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"
#include "zone_harness.h"

namespace qinglan {
namespace {

using std::chrono::seconds;

// One whole client of one player.
class Trader {
 public:
  Trader(test::ZoneHarness& zone, std::string account, int machine)
      : zone_(zone), account_(std::move(account)), machine_(machine) {
    Settings settings = Settings::inRunDirectory(runDir());
    const std::string web = "http://127.0.0.1:" + std::to_string(zone.httpPort());
    for (const char* key : {"网站API", "官网", "物品数据"}) settings.write("服务", key, web);
    app = std::make_unique<ClientApp>(ClientOptions{runDir(), runDir() / "lock"},
                                      ClientSeams{&dialogs, &zone.clock, &random, [](int) {}, {}, {}, nullptr});
    app->hooks().openLogin = {};  // the test connects the session itself
  }
  ~Trader() {
    if (app->session()) app->session()->disconnectZone();
  }
  std::filesystem::path runDir() const { return run_.path().toStdString(); }

  bool signIn() {
    if (app->start() != std::nullopt) return false;
    app->uiSide().setDirectHandler(MessageKind::Login, [this](const std::string& answer) {
      if (answer == "登陆成功") app->mainWindow().requestScreen(NextScreen::GameScreen);
    });
    if (!app->session()->connectZone("127.0.0.1", zone_.gamePort())) return false;
    if (!test::waitFor([&] { return app->session()->state() == ServerSession::State::Connected; }, seconds(10)))
      return false;
    app->state().credentials = {account_, "pw-" + account_};
    app->sender().sendAs(app->state().credentials, "登录", {test::testMachineCode(machine_)});
    return test::waitFor([&] { return app->gameScreen().screen() != nullptr; }, seconds(10)) &&
           test::waitFor([&] { return app->state().catalogue.isPublished(); }, seconds(10));
  }
  template <typename T = QWidget>
  T* control(WindowId window, const char* name) {
    QWidget* open = app->windows().find(window);
    return open ? open->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  bool isOpen(WindowId id) { return app->windows().isOpen(id); }
  bool asked(const QString& title, const QString& part) {
    for (const auto& a : dialogs.asked())
      if (a.title == title && a.text.contains(part)) return true;
    return false;
  }
  long long stones() const {
    const std::string& held = app->state().inbound.bagStones;
    return held.empty() ? 0 : std::stoll(held);
  }
  long long held(const char* id) const {
    JsonDocument bag;
    if (!bag.parse(app->state().inbound.bagItems)) return -1;
    long long n = 0;
    for (int s = 1; s <= 80; ++s)
      if (bag.text(std::to_string(s) + "/ID") == id) n += std::stoll(bag.text(std::to_string(s) + "/数量"));
    return n;
  }
  // The amount typed into the open quantity panel and confirmed.
  void enterQuantity(WindowId window, const char* amount) {
    auto* quantity = control<EditBox>(window, "编辑框_数量");
    ASSERT_TRUE(quantity && quantity->isVisible());
    quantity->setFocus();
    quantity->clear();
    test::typeText(quantity, QString::fromUtf8(amount));
    test::click(control(window, "按钮_数量确认"));
  }
  // Right-click on the bag list's cell of the slot, "添加" chosen.
  void add(WindowId window, int slot) {
    auto* bag = control<IconList>(window, "图标列表框_背包");
    ASSERT_TRUE(test::waitFor([&] { return bag->cellCount() > 0; }, seconds(10)));
    int index = -1;
    for (int i = 0; i < bag->cellCount(); ++i)
      if (bag->cell(i).slot == slot) index = i;
    ASSERT_GE(index, 0) << "slot " << slot;
    dialogs.answerMenu(0);
    test::rightClick(bag->viewport(), bag->visualRect(bag->model()->index(index, 0)).center());
  }

  test::ScriptedDialogs dialogs;
  ScriptedRandom random;
  std::unique_ptr<ClientApp> app;

 private:
  test::ZoneHarness& zone_;
  std::string account_;
  int machine_;
  QTemporaryDir run_;
};

class TradeAgainstTheZone : public ::testing::Test {
 protected:
  TradeAgainstTheZone() {
    // 青云子 applies: the 交易凭证 the trade takes when it opens.
    auto applicant = zone.player("qingyun01", "青云子", 1);
    applicant->send("物品_购买", {"30024", "1"});
    EXPECT_TRUE(applicant->waitFor(MessageKind::Purchase));
    applicant->close();
    zone.player("xuanzhen02", "玄真", 2)->close();
    alice = std::make_unique<Trader>(zone, "qingyun01", 1);
    bob = std::make_unique<Trader>(zone, "xuanzhen02", 2);
  }
  // 青云子 asks 玄真 from the shop's trade tab; 玄真 agrees.
  void openTrade() {
    ASSERT_TRUE(alice->signIn());
    ASSERT_TRUE(bob->signIn());
    alice->app->town().doors().shop(alice->app->gameScreen().screen());
    ASSERT_TRUE(alice->isOpen(WindowId::Shop));
    test::click(alice->control(WindowId::Shop, "超级按钮_交易"));
    auto* name = alice->control<EditBox>(WindowId::Shop, "编辑框_道号");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "请输入对方道号");
    test::click(alice->control(WindowId::Shop, "按钮_交易申请"));
    EXPECT_TRUE(alice->asked("提示", "交易方道号不能为空。"));
    name->setText(QStringLiteral("玄真"));
    test::click(alice->control(WindowId::Shop, "按钮_交易申请"));  // the question answered 确定
    ASSERT_TRUE(alice->asked("交易", "您将与道号：玄真"));
    ASSERT_TRUE(test::waitFor([&] { return bob->asked("交易", "青云子"); }, seconds(10)));
    ASSERT_TRUE(
        test::waitFor([&] { return alice->isOpen(WindowId::Trade) && bob->isOpen(WindowId::Trade); }, seconds(10)));
    EXPECT_EQ(alice->control<QLabel>(WindowId::Trade, "标签_对方道号")->text(), "玄真");
    EXPECT_EQ(bob->control<QLabel>(WindowId::Trade, "标签_对方道号")->text(), "青云子");
  }

  test::ZoneHarness zone;
  std::unique_ptr<Trader> alice;
  std::unique_ptr<Trader> bob;
};

TEST_F(TradeAgainstTheZone, HerbsForStonesWithBothBagsCheckedAfter) {
  openTrade();
  ASSERT_TRUE(test::waitFor([&] { return alice->stones() > 0 && bob->stones() > 0; }, seconds(10)));
  const long long aliceStones = alice->stones();
  const long long bobStones = bob->stones();
  ASSERT_EQ(alice->held("10001"), 5);

  // 青云子 offers two herbs of slot 2; the box of slot 1 is not listed.
  auto* aliceBag = alice->control<IconList>(WindowId::Trade, "图标列表框_背包");
  ASSERT_TRUE(test::waitFor([&] { return aliceBag->cellCount() == 1; }, seconds(10)));
  alice->add(WindowId::Trade, 2);
  alice->enterQuantity(WindowId::Trade, "2");
  EXPECT_EQ(alice->control<IconList>(WindowId::Trade, "图标列表框_我方交易栏信息")->cellCount(), 1);
  test::click(alice->control(WindowId::Trade, "按钮_确认"));
  EXPECT_TRUE(alice->asked("交易", "交易内容已向对方展示"));
  EXPECT_TRUE(alice->control(WindowId::Trade, "按钮_确认")->isHidden());
  EXPECT_TRUE(alice->control(WindowId::Trade, "按钮_交易灵石")->isHidden());

  // 玄真 sees the herbs, offers 300 stones and confirms: straight to 交易.
  auto* shown = bob->control<IconList>(WindowId::Trade, "图标列表框_对方交易栏信息");
  ASSERT_TRUE(test::waitFor([&] { return shown->cellCount() == 1; }, seconds(10)));
  EXPECT_EQ(shown->cell(0).text, "2");
  test::click(bob->control(WindowId::Trade, "按钮_交易灵石"));
  bob->enterQuantity(WindowId::Trade, "300");
  EXPECT_EQ(bob->control<QLabel>(WindowId::Trade, "标签_我方灵石")->text(), "300");
  auto* bobConfirm = bob->control<QPushButton>(WindowId::Trade, "按钮_确认");
  test::click(bobConfirm);
  EXPECT_EQ(bobConfirm->text(), "交易");

  // 青云子's button comes back as 交易 with 玄真's offer.
  auto* aliceConfirm = alice->control<QPushButton>(WindowId::Trade, "按钮_确认");
  ASSERT_TRUE(test::waitFor([&] { return aliceConfirm->isVisible() && aliceConfirm->text() == "交易"; }, seconds(10)));
  EXPECT_EQ(alice->control<QLabel>(WindowId::Trade, "标签_对方灵石")->text(), "300");
  test::click(aliceConfirm);
  EXPECT_TRUE(alice->asked("交易", "是否检查完毕交易内容？"));
  EXPECT_TRUE(alice->control(WindowId::Trade, "分组框_等待结算")->isVisible());
  test::click(bobConfirm);

  ASSERT_TRUE(
      test::waitFor([&] { return !alice->isOpen(WindowId::Trade) && !bob->isOpen(WindowId::Trade); }, seconds(10)));
  EXPECT_TRUE(alice->asked("交易成功", "交易已完成"));
  EXPECT_EQ(alice->held("10001"), 3);
  EXPECT_EQ(bob->held("10001"), 7);
  EXPECT_EQ(alice->stones(), aliceStones + 300);
  EXPECT_EQ(bob->stones(), bobStones - 300);
}

TEST_F(TradeAgainstTheZone, ASignOutClosesTheOthersWindowWithNothingMoved) {
  openTrade();
  ASSERT_TRUE(test::waitFor([&] { return alice->held("10001") == 5; }, seconds(10)));
  alice->add(WindowId::Trade, 2);
  alice->enterQuantity(WindowId::Trade, "5");
  test::click(alice->control(WindowId::Trade, "按钮_确认"));
  ASSERT_TRUE(test::waitFor(
      [&] { return bob->control<IconList>(WindowId::Trade, "图标列表框_对方交易栏信息")->cellCount() == 1; },
      seconds(10)));
  bob->app->session()->disconnectZone();
  ASSERT_TRUE(test::waitFor([&] { return !alice->isOpen(WindowId::Trade); }, seconds(10)));
  EXPECT_TRUE(alice->asked("交易失败", "对方已下线"));
  alice->app->state().inbound.bagItems.clear();
  alice->app->sender().send("灵石_背包");
  ASSERT_TRUE(test::waitFor([&] { return !alice->app->state().inbound.bagItems.empty(); }, seconds(10)));
  EXPECT_EQ(alice->held("10001"), 5);
}

// A client that lies: 青云子 shows 玄真 a refined sword, and once 玄真's
// window offers 交易, puts it on, so its plain twin drops into the offered
// slot. 玄真 presses 交易 in his window and must not get the plain one.
TEST_F(TradeAgainstTheZone, ARefinedSwordSwappedForItsPlainTwinIsNotHandedOver) {
  auto liar = zone.connect();
  ASSERT_EQ(liar->signIn("qingyun01", "pw-qingyun01", test::testMachineCode(1)), "登陆成功");
  ASSERT_TRUE(bob->signIn());
  auto dataOf = [](const std::optional<test::ZoneMessage>& m) {
    JsonDocument d;
    if (m) d.parse(m->data);
    return d;
  };
  for (int n = 0; n < 2; ++n) {
    liar->send("物品_购买", {"20001", "1"});
    ASSERT_TRUE(liar->waitFor(MessageKind::Purchase));
  }
  liar->forget();
  liar->send("灵石_背包");
  const JsonDocument before = dataOf(liar->waitFor(MessageKind::BagData));
  std::vector<std::string> twins;
  for (int s = 1; s <= 80; ++s)
    if (before.text("背包/" + std::to_string(s) + "/ID") == "20001") twins.push_back(std::to_string(s));
  ASSERT_EQ(twins.size(), 2u);
  liar->send("装备法宝", {twins[1]});
  ASSERT_TRUE(liar->waitFor(MessageKind::BaseAttributes));
  liar->forget();
  zone.random.push({1});
  liar->send("法宝_强化_修理", {"强化", twins[0]});
  ASSERT_EQ(dataOf(liar->waitFor(MessageKind::Misc)).text("内容"), "强化成功。");

  liar->send("交易申请", {"玄真"});
  ASSERT_TRUE(test::waitFor([&] { return bob->isOpen(WindowId::Trade); }, seconds(10)));
  ASSERT_TRUE(liar->waitFor(MessageKind::TradeEnter));
  ASSERT_TRUE(test::waitFor([&] { return bob->stones() > 0; }, seconds(10)));
  const long long bobStones = bob->stones();
  liar->send("交易_确认", {"{\"1\":{\"背包ID\":\"" + twins[0] +
                           "\",\"ID\":\"20001\",\"类型\":\"2\",\"数量\":\"1\",\"耐久\":\"0\",\"数值\":\"0\"},"
                           "\"灵石\":\"0\"}"});
  ASSERT_TRUE(test::waitFor(
      [&] { return bob->control<IconList>(WindowId::Trade, "图标列表框_对方交易栏信息")->cellCount() == 1; },
      seconds(10)));
  test::click(bob->control(WindowId::Trade, "按钮_交易灵石"));
  bob->enterQuantity(WindowId::Trade, "50");
  auto* bobConfirm = bob->control<QPushButton>(WindowId::Trade, "按钮_确认");
  test::click(bobConfirm);
  ASSERT_EQ(bobConfirm->text(), "交易");
  ASSERT_TRUE(liar->waitFor(MessageKind::TradeContent));

  liar->send("装备法宝", {twins[0]});
  ASSERT_TRUE(liar->waitFor(MessageKind::BaseAttributes));
  liar->send("交易_结算");
  test::click(bobConfirm);
  ASSERT_TRUE(test::waitFor([&] { return !bob->isOpen(WindowId::Trade); }, seconds(10)));
  EXPECT_TRUE(bob->asked("交易失败", "交易的物品或灵石已有变动"));
  bob->app->state().inbound.bagItems.clear();
  bob->app->sender().send("灵石_背包");
  ASSERT_TRUE(test::waitFor([&] { return !bob->app->state().inbound.bagItems.empty(); }, seconds(10)));
  EXPECT_EQ(bob->held("20001"), 0) << "no plain sword for the refined one";
  EXPECT_EQ(bob->stones(), bobStones);
}

TEST_F(TradeAgainstTheZone, BrewInTheAlchemyRoomAndMineOnAMonday) {
  zone.clock.set({2024, 3, 18, 10, 0, 0});  // a Monday
  ASSERT_TRUE(alice->signIn());
  alice->app->alchemy().openAlchemy(alice->app->gameScreen().screen());
  ASSERT_TRUE(alice->isOpen(WindowId::Alchemy));
  alice->add(WindowId::Alchemy, 2);
  alice->enterQuantity(WindowId::Alchemy, "2");
  EXPECT_EQ(alice->control<IconList>(WindowId::Alchemy, "图标列表框_炼丹材料")->cellCount(), 1);
  test::click(alice->control(WindowId::Alchemy, "按钮_熔炼"));
  ASSERT_TRUE(test::waitFor([&] { return alice->asked("炼丹", "炼丹失败"); }, seconds(10)))
      << "herbs alone are no recipe";
  ASSERT_TRUE(test::waitFor([&] { return alice->held("10001") == 4; }, seconds(10)));
  EXPECT_EQ(alice->control<IconList>(WindowId::Alchemy, "图标列表框_炼丹材料")->cellCount(), 1)
      << "the furnace keeps its load";
  // Every herb left goes in; the brew spends some, and the furnace shows
  // what the bag holds now instead of a load the zone would refuse.
  alice->add(WindowId::Alchemy, 2);
  alice->enterQuantity(WindowId::Alchemy, "4");
  test::click(alice->control(WindowId::Alchemy, "按钮_熔炼"));
  ASSERT_TRUE(test::waitFor([&] { return alice->held("10001") < 4; }, seconds(10)));
  EXPECT_EQ(alice->control<IconList>(WindowId::Alchemy, "图标列表框_炼丹材料")->cellCount(), 0);
  test::click(alice->control(WindowId::Alchemy, "按钮_熔炼"));
  ASSERT_TRUE(test::waitFor([&] { return alice->asked("炼丹", "还没有放入材料"); }, seconds(10)));
  EXPECT_FALSE(alice->asked("炼丹", "不足，无法炼丹"));
  test::click(alice->control(WindowId::Alchemy, "按钮_离开"));
  ASSERT_FALSE(alice->isOpen(WindowId::Alchemy));

  const long long before = alice->stones();
  test::click(alice->control(WindowId::GameScreen, "按钮_闲云城"));
  ASSERT_TRUE(test::waitFor([&] { return alice->isOpen(WindowId::Town); }));
  test::click(alice->control(WindowId::Town, "图片框_包工头"));
  ASSERT_TRUE(test::waitFor([&] { return alice->isOpen(WindowId::Mining); }));
  test::click(alice->control(WindowId::Mining, "按钮_开始"));
  auto* stone = alice->control(WindowId::Mining, "图片框_灵石");
  ASSERT_TRUE(stone->isVisible());
  alice->random.push(4);
  test::click(stone);
  test::click(stone);  // the script has run out: 1
  EXPECT_EQ(alice->control<QLabel>(WindowId::Mining, "标签_灵石")->text(), "5");
  MineWindow* mine = alice->app->mine().mineWindow();
  for (int tick = 0; tick < kMineSeconds; ++tick) mine->timer().fire();
  EXPECT_TRUE(alice->asked("挖矿结束", "本轮游戏您获得：5灵石。"));
  ASSERT_TRUE(test::waitFor([&] { return alice->asked("挖矿", "获得5灵石"); }, seconds(10)));
  EXPECT_TRUE(alice->control(WindowId::Mining, "按钮_开始")->isHidden()) << "one claim a visit";
  alice->app->sender().send("灵石_背包");
  EXPECT_TRUE(test::waitFor([&] { return alice->stones() == before + 5; }, seconds(10)));
}

}  // namespace
}  // namespace qinglan
