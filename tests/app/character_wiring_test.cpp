#include "app/character_wiring.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <atomic>
#include <future>

#include "account/character_creation.h"
#include "account/character_creation_window.h"
#include "account/character_sheet_window.h"
#include "account/reincarnation_window.h"
#include "app/character_client.h"
#include "core/request_envelope.h"
#include "items/item_hover.h"
#include "protocol/text.h"
#include "shell/main_window.h"
#include "support/fake_zone.h"
#include "support/loopback_http_server.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/form.h"
#include "ui/qt_ui_side.h"
#include "ui/ticker.h"
#include "ui/tooltip_window.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

using Asked = test::ScriptedDialogs::Asked;

const SessionCredentials kPlayer{"qingyun", "pw-qingyun"};

std::string sheetText() {
  return R"({"种族":"1","性别":"女","道侣":"","修为":"80","等级":"0","天赋":"中品","在线":"5","运势":"平",)"
         R"("属性":{"血量":"100","防御":"5","武学":"6","道法":"7","身法":"8","战斗力":"60"},)"
         R"("法宝":{"武器":{"ID":"12","数值":"1","耐久":"20"},"服饰":{"ID":"0"},"特殊":{"ID":"0"}}})";
}

class CharacterWiringTest : public ::testing::Test {
 protected:
  CharacterWiringTest() : client(clock, test::refusingBase()) {
    client.startAndConnect(zone.port());
    client.app().state().credentials = kPlayer;
    EXPECT_TRUE(zone.waitForClient());
  }

  ClientApp& app() { return client.app(); }
  CharacterWiring& characters() { return app().characters(); }
  std::string request(std::string_view type, std::initializer_list<std::string_view> values = {}) {
    return buildRequest(type, kPlayer, values);
  }
  CharacterCreationWindow* openCreation() {
    app().mainWindow().requestScreen(NextScreen::CharacterCreation);
    test::waitFor([this] { return characters().creationWindow() != nullptr; });
    return characters().creationWindow();
  }
  void createAs(CharacterCreationWindow* window, const QString& name) {
    auto* box = window->findChild<EditBox*>("编辑框_道号");
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &focusIn);
    test::typeText(box, name);
    client.dialogs.answerSystem(SystemAnswer::Yes);
    test::click(window->findChild<QPushButton*>("按钮_开启仙途"));
  }
  // A message whose handler the test owns, sent after the ones under test:
  // once it has been handled, so have they.
  void waitBehindMarker() {
    bool seen = false;
    app().uiSide().setDirectHandler(MessageKind::Connect, [&](const std::string&) { seen = true; });
    zone.send("连接", "marker");
    EXPECT_TRUE(test::waitFor([&] { return seen; }, std::chrono::seconds(5)));
    app().uiSide().setDirectHandler(MessageKind::Connect, {});
  }
  Form* gameScreen() {
    auto* screen = new Form("游戏界面", WindowId::GameScreen, app().mainWindow().windowLayer(), &app().windows());
    screen->resize(1024, 768);
    screen->show();
    return screen;
  }

  FixedClock clock{{2024, 3, 15, 10, 0, 0}};
  test::FakeZone zone{clock};
  test::CharacterClient client;
};

TEST_F(CharacterWiringTest, LoadTimerOpensTheCreationWindowOnTheClient) {
  CharacterCreationWindow* window = openCreation();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->parentWidget(), app().mainWindow().windowLayer());
  EXPECT_EQ(window->mapTo(&app().mainWindow(), QPoint(0, 0)), QPoint(0, 0));
  EXPECT_TRUE(window->isVisible());
}

TEST_F(CharacterWiringTest, CreatedCharacterGoesOnToTheGameScreen) {
  zone.replyTo("新建角色", {{"新建角色", "角色创建成功"}});
  createAs(openCreation(), "青云子");
  ASSERT_TRUE(test::waitFor([this] { return client.gameScreensOpened == 1; }, std::chrono::seconds(5)));
  EXPECT_EQ(zone.requests(), std::vector{request("新建角色", {"女", "青云子"})});
  EXPECT_EQ(characters().creationWindow(), nullptr);
  EXPECT_EQ(app().state().nextScreen, NextScreen::GameScreen);
  EXPECT_EQ(client.dialogs.asked().size(), 1u);  // the question alone
}

TEST_F(CharacterWiringTest, RefusalIsShownAndTheButtonComesBack) {
  zone.replyTo("新建角色", {{"新建角色", "该道号已被其他道友使用，请换一个。"}});
  CharacterCreationWindow* window = openCreation();
  createAs(window, "青云子");
  ASSERT_TRUE(test::waitFor([this] { return client.dialogs.asked().size() == 2; }, std::chrono::seconds(5)));
  const Asked& asked = client.dialogs.asked()[1];
  EXPECT_EQ(asked.kind, Asked::Kind::MessageBox);
  EXPECT_EQ(asked.title, "创建角色提示");
  EXPECT_EQ(asked.text, "该道号已被其他道友使用，请换一个。");
  EXPECT_TRUE(window->findChild<QPushButton*>("按钮_开启仙途")->isVisible());
  EXPECT_EQ(client.gameScreensOpened, 0);
}

TEST_F(CharacterWiringTest, AnswerAfterTheWindowClosedDoesNothing) {
  openCreation();
  ASSERT_TRUE(app().windows().close(WindowId::CharacterCreation));
  zone.send("新建角色", "角色创建成功");
  zone.send("新建角色", "该道号已被其他道友使用，请换一个。");
  waitBehindMarker();
  test::processEvents();
  EXPECT_EQ(client.gameScreensOpened, 0);
  EXPECT_TRUE(client.dialogs.asked().empty());
  EXPECT_FALSE(app().mainWindow().loadTimer().running());
}

TEST_F(CharacterWiringTest, SheetAsksFillsFromTheMailboxAndAsksForTheBaseAttributes) {
  zone.replyTo("人物属性", {{"人物属性", sheetText()}});
  Form* screen = gameScreen();
  characters().toggleCharacterSheet(screen);
  CharacterSheetWindow* sheet = characters().sheetWindow();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->parentWidget(), screen);
  EXPECT_EQ(sheet->mapTo(&app().mainWindow(), QPoint(0, 0)), QPoint(9, 145));

  ASSERT_TRUE(test::waitFor([&] { return sheet->state() == SheetState::Filled; }, std::chrono::seconds(5)));
  EXPECT_EQ(sheet->findChild<QLabel*>("标签_种族")->text(), "种族：人族");
  EXPECT_EQ(sheet->findChild<QLabel*>("标签_等级")->text(), "境界：一介平民");
  EXPECT_EQ(sheet->findChild<QLabel*>("标签_道侣")->text(), "道侣：暂无道侣");
  EXPECT_EQ(app().state().equipment.weapon.id, "12");
  EXPECT_EQ(zone.waitForRequests(2), (std::vector{request("人物属性"), request("基础三属性")}));

  characters().toggleCharacterSheet(screen);  // filled: the avatar closes it
  EXPECT_EQ(characters().sheetWindow(), nullptr);
}

TEST_F(CharacterWiringTest, AvatarLeavesALoadingSheetOpen) {
  Form* screen = gameScreen();
  characters().toggleCharacterSheet(screen);
  CharacterSheetWindow* sheet = characters().sheetWindow();
  ASSERT_NE(sheet, nullptr);
  characters().toggleCharacterSheet(screen);
  EXPECT_EQ(characters().sheetWindow(), sheet);
  EXPECT_EQ(zone.waitForRequests(1), std::vector{request("人物属性")});
  test::pressKey(sheet, Qt::Key_Escape);
  EXPECT_EQ(characters().sheetWindow(), nullptr);
}

TEST_F(CharacterWiringTest, SheetMessageWhileTheSheetIsClosedIsDropped) {
  zone.send("人物属性", sheetText());
  waitBehindMarker();
  EXPECT_EQ(app().state().inbound.characterSheet, "");
  EXPECT_EQ(app().state().equipment.weapon.id, "");
}

TEST_F(CharacterWiringTest, ReincarnationWindowOpensOnRequest) {
  ReincarnationWindow& window = characters().openReincarnation();
  EXPECT_EQ(window.objectName(), "转世投胎");
  EXPECT_EQ(window.size(), QSize(1024, 768));
  EXPECT_TRUE(app().windows().isOpen(WindowId::Reincarnation));
  EXPECT_EQ(window.findChild<QLabel*>("标签_对话内容")->text().toStdString(), kReincarnationText);
  auto* drink = window.findChild<QPushButton*>("按钮_喝下");
  ASSERT_TRUE(drink->isVisible());
  test::click(drink);
  EXPECT_FALSE(drink->isVisible());
  EXPECT_TRUE(app().windows().isOpen(WindowId::Reincarnation));
  test::click(window.findChild<QPushButton*>("按钮_离开"));
  EXPECT_FALSE(app().windows().isOpen(WindowId::Reincarnation));
  EXPECT_TRUE(zone.requests().empty());
}

TEST_F(CharacterWiringTest, TooltipWindowIsMadeHiddenOnceOnFirstUse) {
  SharedTooltip& tooltip = app().tooltip();
  EXPECT_FALSE(tooltip.exists());
  TooltipWindow& window = tooltip.load();
  EXPECT_TRUE(tooltip.exists());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.objectName(), "提示框");
  EXPECT_TRUE(app().windows().isOpen(WindowId::Tooltip));
  EXPECT_EQ(&tooltip.load(), &window);
}

// The catalogue comes from the item-data host at start-up, on its own
// thread, and appears all at once.
TEST(CatalogueAtStartUp, DownloadedFromTheItemDataHostAndPublishedWhole) {
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::atomic<bool> asked{false};
  std::string path;
  test::LoopbackHttpServer web([&](httplib::Server& server) {
    server.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
      path = request.path;
      asked = true;
      gate.wait();
      response.set_content(utf8ToGbk(R"({"12":{"名称":"青锋剑","类型":"2","描述":"一柄好剑"}})"), "application/json");
    });
  });
  FixedClock clock({2024, 3, 15, 10, 0, 0});
  test::CharacterClient client(clock, web.base());
  // Opens the gate however the test ends, so the download never outlives it.
  struct Opener {
    explicit Opener(std::promise<void>& gate) : gate(gate) {}
    ~Opener() { gate.set_value(); }
    std::promise<void>& gate;
  };
  auto opener = std::make_unique<Opener>(release);
  ASSERT_EQ(client.app().start(), std::nullopt);
  ItemCatalogue& catalogue = client.app().state().catalogue;

  ASSERT_TRUE(test::waitFor([&] { return asked.load(); }, std::chrono::seconds(10)));
  EXPECT_FALSE(catalogue.isPublished());
  EXPECT_EQ(catalogue.definitionText("12", "名称"), "");
  opener.reset();
  ASSERT_TRUE(test::waitFor([&] { return catalogue.isPublished(); }, std::chrono::seconds(10)));
  EXPECT_EQ(path, "/物品数据.json");
  EXPECT_EQ(catalogue.definitionText("12", "名称"), "青锋剑");
  EXPECT_EQ(catalogue.definition("12").description, "一柄好剑");
}

}  // namespace
}  // namespace qinglan
