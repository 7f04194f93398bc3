// The shop and the forge against the practice zone: a player walks into
// 闲云城, buys a wooden sword at 钱万宝's, wears it through two wandering
// battles, then at 百宝仙's forge refines it until each outcome has been
// seen (the zone's picks scripted), hearing each outcome and watching its
// light, and repairs it between.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/bag_wiring.h"
#include "app/client_app.h"
#include "app/forge_wiring.h"
#include "app/game_screen_wiring.h"
#include "app/shop_wiring.h"
#include "core/server_session.h"
#include "items/forge_window.h"
#include "items/quantity_prompt.h"
#include "items/shop_window.h"
#include "protocol/random.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "startup/settings.h"
#include "support/recording_sound_player.h"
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

class ForgeAndShopAgainstTheZone : public ::testing::Test {
 protected:
  ForgeAndShopAgainstTheZone() {
    zone.player("qingyun01", "青云子", 1)->close();
    Settings settings = Settings::inRunDirectory(runDir());
    const std::string web = "http://127.0.0.1:" + std::to_string(zone.httpPort());
    for (const char* key : {"网站API", "官网", "物品数据"}) settings.write("服务", key, web);
    client = std::make_unique<ClientApp>(ClientOptions{runDir(), runDir() / "lock"},
                                         ClientSeams{&dialogs, &zone.clock, &random, [](int) {}, {}, {}, &sounds});
    client->hooks().openLogin = {};  // this test connects the session itself
  }
  ~ForgeAndShopAgainstTheZone() override {
    if (client->session()) client->session()->disconnectZone();
  }

  std::filesystem::path runDir() const { return run.path().toStdString(); }

  // Signed in, on the game screen, with the catalogue and the price list.
  bool signIn() {
    if (client->start() != std::nullopt) return false;
    client->uiSide().setDirectHandler(MessageKind::Login, [this](const std::string& answer) {
      if (answer == "登陆成功") client->mainWindow().requestScreen(NextScreen::GameScreen);
    });
    if (!client->session()->connectZone("127.0.0.1", zone.gamePort())) return false;
    if (!test::waitFor([&] { return client->session()->state() == ServerSession::State::Connected; }, seconds(10)))
      return false;
    client->state().credentials = {"qingyun01", "pw-qingyun01"};
    client->sender().sendAs(client->state().credentials, "登录", {test::testMachineCode(1)});
    return test::waitFor([&] { return client->gameScreen().screen() != nullptr; }, seconds(10)) &&
           test::waitFor([&] { return client->state().catalogue.isPublished(); }, seconds(10)) &&
           test::waitFor([&] { return !client->state().shopPrices.snapshot()->empty(); }, seconds(10));
  }

  template <typename T = QWidget>
  T* control(WindowId window, const char* name) {
    QWidget* open = client->windows().find(window);
    return open ? open->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  bool asked(const QString& title, const QString& part) {
    for (const auto& a : dialogs.asked())
      if (a.title == title && a.text.contains(part)) return true;
    return false;
  }
  // Through the town's door to the window behind the character.
  void visit(const char* character, WindowId behind) {
    test::click(control(WindowId::GameScreen, "按钮_闲云城"));
    ASSERT_TRUE(test::waitFor([&] { return client->windows().isOpen(WindowId::Town); }));
    test::click(control(WindowId::Town, character));
    ASSERT_TRUE(test::waitFor([&] { return client->windows().isOpen(behind); }));
    EXPECT_FALSE(client->windows().isOpen(WindowId::Town));
  }
  int cellIndex(IconList* list, int slot) {
    for (int i = 0; i < list->cellCount(); ++i)
      if (list->cell(i).slot == slot) return i;
    return -1;
  }
  // The sword's bag slot as the zone's latest bag says; 0 when it has none.
  int swordSlot() {
    JsonDocument bag;
    if (!bag.parse(client->state().inbound.bagItems)) return 0;
    for (int n = 1; n <= 80; ++n)
      if (bag.text(std::to_string(n) + "/ID") == "20001") return n;
    return 0;
  }
  ForgeWindow* forge() { return client->forge().forgeWindow(); }
  // The forge slot's tooltip as composed now.
  std::string slotTooltip() {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(control(WindowId::Forge, "超级按钮_强化修理栏"), &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control(WindowId::Forge, "超级按钮_强化修理栏"), &leave);
    return client->state().pendingTooltip.text;
  }
  // 精炼 confirmed with the zone's roll scripted; the light played through
  // (its timer fired here rather than waited for) up to the outcome's box.
  void refine(int roll, const QString& outcome, const char* soundFile) {
    SCOPED_TRACE(outcome.toStdString());
    zone.random.push({roll});
    const std::size_t played = sounds.calls().size();
    dialogs.answerMessageBox(0);
    test::click(control(WindowId::Forge, "按钮_强化"));
    ASSERT_FALSE(forge()->closable());
    ASSERT_TRUE(test::waitFor([&] { return forge()->animationTimer().running(); }, seconds(10)));
    ASSERT_GE(sounds.calls().size(), played + 2);
    const auto& stop = sounds.calls()[played];
    const auto& play = sounds.calls()[played + 1];
    EXPECT_FALSE(stop.play);
    EXPECT_TRUE(play.play);
    EXPECT_EQ(stop.alias, play.alias);
    EXPECT_TRUE(play.file.endsWith(QStringLiteral("资源/音效/") + soundFile)) << play.file.toStdString();
    EXPECT_FALSE(play.wait);
    const std::size_t before = dialogs.asked().size();
    for (int tick = 0; forge() && forge()->animationTimer().running() && tick < 1000; ++tick)
      forge()->animationTimer().fire();
    ASSERT_GT(dialogs.asked().size(), before);
    EXPECT_EQ(dialogs.asked().back().title, "强化");
    EXPECT_EQ(dialogs.asked().back().text, outcome);
    EXPECT_TRUE(forge()->closable());
  }

  test::ZoneHarness zone;
  QTemporaryDir run;
  test::ScriptedDialogs dialogs;
  test::RecordingSoundPlayer sounds;
  ScriptedRandom random;
  std::unique_ptr<ClientApp> client;
};

TEST_F(ForgeAndShopAgainstTheZone, BuyWearRefineUntilEveryOutcomeAndRepair) {
  ASSERT_TRUE(signIn());
  const zone::GameData& data = test::shippedData();

  // 钱万宝: the sword from the grid, one, through the prompt.
  visit("图片框_钱万宝", WindowId::Shop);
  auto* grid = control<IconList>(WindowId::Shop, "图标列表框_商店");
  ASSERT_EQ(grid->cellCount(), static_cast<int>(data.shop.size()));
  const int swordCell = cellIndex(grid, 20001);
  ASSERT_GE(swordCell, 0);
  EXPECT_EQ(grid->cell(swordCell).text, "售价:" + QString::number(data.shopPrice(20001)));
  dialogs.answerMenu(0);
  test::rightClick(grid->viewport(), grid->visualRect(grid->model()->index(swordCell, 0)).center());
  QuantityPrompt* prompt = client->bag().prompter().openPrompt();
  ASSERT_NE(prompt, nullptr);
  auto* quantity = prompt->findChild<EditBox*>("编辑框_数量");
  quantity->setFocus();
  test::typeText(quantity, "1");
  test::click(prompt->findChild<QPushButton*>("按钮_使用_出售"));
  ASSERT_TRUE(test::waitFor([&] { return asked("购买物品", "购买成功"); }, seconds(10)));
  ASSERT_TRUE(test::waitFor([&] { return swordSlot() != 0; }, seconds(10)));
  const std::string bought = std::to_string(swordSlot());
  test::click(control(WindowId::Shop, "按钮_离开"));
  ASSERT_FALSE(client->windows().isOpen(WindowId::Shop));

  // Worn through two wandering battles, then taken off again.
  client->sender().send("装备法宝", {bought});
  ASSERT_TRUE(test::waitFor([&] { return client->state().equipment.weapon.id == "20001" || asked("装备", "木剑"); },
                            seconds(10)));
  for (int battle = 1; battle <= 2; ++battle) {
    const std::size_t before = dialogs.asked().size();
    for (int i = 0; i < 40; ++i) zone.random.push({100});  // a battle, no drops
    zone.zone().tickNow();
    ASSERT_TRUE(test::waitFor(
        [&] {
          for (std::size_t i = before; i < dialogs.asked().size(); ++i)
            if (dialogs.asked()[i].title == "战斗") return true;
          return false;
        },
        seconds(10)));
    zone.random.clear();
  }
  client->sender().send("卸下法宝", {"武器"});
  ASSERT_TRUE(test::waitFor([&] { return swordSlot() != 0; }, seconds(10)));

  // 百宝仙: the sword in the list, worn, placed in the slot.
  visit("图片框_百宝仙", WindowId::Forge);
  auto* treasures = control<IconList>(WindowId::Forge, "图标列表框_装备栏");
  ASSERT_TRUE(test::waitFor([&] { return cellIndex(treasures, swordSlot()) >= 0; }, seconds(10)));
  emit treasures->cellClicked(cellIndex(treasures, swordSlot()));
  const int worn = data.item(20001)->durability - 2 * data.rules.battleWear;
  EXPECT_NE(slotTooltip().find("耐久：" + std::to_string(worn) + "/50"), std::string::npos) << slotTooltip();

  const zone::RefineStep& one = data.rules.refine[1];
  refine(1, "强化成功。", "强化_成功.mp3");
  ASSERT_TRUE(test::waitFor([&] { return slotTooltip().find("强化：1，") != std::string::npos; }, seconds(10)));
  refine(one.success + 1, "强化失败，强化等级减一。", "强化_失败.mp3");
  ASSERT_TRUE(test::waitFor([&] { return slotTooltip().find("强化：0，") != std::string::npos; }, seconds(10)));
  refine(100, "强化失败。", "强化_失败.mp3");
  EXPECT_EQ(forge()->forgeSlot(), std::to_string(swordSlot()));

  // The repair: no lock, an ordinary notice, the durability whole again.
  dialogs.answerMessageBox(0);
  test::click(control(WindowId::Forge, "按钮_修理"));
  EXPECT_TRUE(forge()->closable());
  ASSERT_TRUE(test::waitFor([&] { return asked("修理", "修理完成"); }, seconds(10)));
  ASSERT_TRUE(test::waitFor([&] { return slotTooltip().find("耐久：50/50") != std::string::npos; }, seconds(10)));

  refine(1, "强化成功。", "强化_成功.mp3");
  ASSERT_TRUE(test::waitFor([&] { return slotTooltip().find("强化：1，") != std::string::npos; }, seconds(10)));
  refine(one.success + one.down + 1, "强化失败，法宝损毁消失。", "强化_损毁.mp3");
  EXPECT_EQ(forge()->forgeSlot(), "");
  ASSERT_TRUE(test::waitFor([&] { return swordSlot() == 0; }, seconds(10)));
  EXPECT_TRUE(test::waitFor([&] { return treasures->cellCount() == 0; }, seconds(10)));

  // The purchase notice waits while the game screen is closed.
  test::click(control(WindowId::Forge, "按钮_离开"));
  const std::size_t before = dialogs.asked().size();
  client->windows().closeNow(WindowId::GameScreen);
  client->sender().send("物品_购买", {"10001", "1"});
  ASSERT_TRUE(test::waitFor([&] { return client->state().pendingNotice.text.find("购买成功") != std::string::npos; },
                            seconds(10)));
  test::processEvents();
  EXPECT_EQ(dialogs.asked().size(), before);
}

}  // namespace
}  // namespace qinglan
