// A new player plays by keys alone against the practice zone: the bag by
// its key, the starter pack opened and the sword worn from the grid's menu
// key, the town by its key, the shop by the resident's digit, and a herb
// bought from the shop's grid.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/bag_wiring.h"
#include "app/client_app.h"
#include "app/shop_wiring.h"
#include "items/bag_window.h"
#include "items/quantity_prompt.h"
#include "items/shop_window.h"
#include "shell/main_window.h"
#include "signed_in_client.h"
#include "support/ui_driver.h"
#include "ui/icon_list.h"
#include "zone/server/zone.h"
#include "zone_harness.h"

namespace qinglan {
namespace {

using std::chrono::seconds;

class KeyboardAgainstTheZone : public ::testing::Test {
 protected:
  KeyboardAgainstTheZone() {
    zone.player("qingyun01", "青云子", 1)->close();
    player = std::make_unique<test::SignedInClient>(zone, "qingyun01");
  }

  // The key goes where the keyboard's focus is, as a keyboard's would.
  static void press(QKeySequence keys) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keySequence(target, keys);
  }
  // Tab until the grid has the keyboard; a dozen presses at most.
  static bool tabTo(IconList* grid) {
    for (int i = 0; i < 12 && !grid->hasFocus(); ++i) press(QKeySequence(Qt::Key_Tab));
    return grid->hasFocus();
  }
  // Right until the current cell is the one `is` picks; false past the last.
  static bool arrowTo(IconList* grid, const std::function<bool(const IconCell&)>& is) {
    for (int i = 0; i <= grid->cellCount(); ++i) {
      if (grid->currentIndex().isValid() && is(grid->cell(grid->currentIndex().row()))) return true;
      press(QKeySequence(Qt::Key_Right));
    }
    return false;
  }
  int slotOf(const std::string& id) const {
    for (const BagGrid::Cell& cell : bag()->grid().cells)
      if (cell.record.id == id) return cell.slot;
    return 0;
  }
  BagWindow* bag() const { return player->app().bag().bagWindow(); }
  bool bagShows(const std::function<bool()>& condition) const {
    return test::waitFor([&] { return bag() && bag()->loaded() && condition(); }, seconds(10));
  }
  // The player's stones as the zone holds them.
  long long stones() {
    for (const zone::Character& c : zone.zone().onlineCharacters())
      if (c.name == "青云子") return c.stones;
    return -1;
  }
  // The quantity prompt opened and took the keyboard, as its window came up.
  bool promptHasTheKeys() {
    return test::waitFor(
        [&] {
          QuantityPrompt* prompt = player->app().bag().prompter().openPrompt();
          return prompt && QApplication::focusWidget() == prompt->findChild<QWidget*>("编辑框_数量");
        },
        seconds(5));
  }
  // The prompt gone, the client's window has the keyboard again, as a
  // window manager gives it back (the offscreen platform has none).
  bool backToTheClient() {
    if (!test::waitFor([&] { return player->app().bag().prompter().openPrompt() == nullptr; }, seconds(5)))
      return false;
    player->app().mainWindow().activateWindow();
    return QTest::qWaitForWindowActive(&player->app().mainWindow());
  }
  // The grid's menu by its key; the scripted box takes `entry`.
  void menuKey(int entry) {
    player->dialogs.answerMenu(entry);
    press(QKeySequence(Qt::Key_Menu));
  }

  test::ZoneHarness zone;
  std::unique_ptr<test::SignedInClient> player;
};

TEST_F(KeyboardAgainstTheZone, BagTownAndShopByKeysAlone) {
  ClientApp& app = player->app();
  ASSERT_TRUE(test::waitFor([&] { return app.state().catalogue.isPublished(); }, seconds(10)));
  app.mainWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&app.mainWindow()));

  // Alt+1: the bag.
  press(QKeySequence(Qt::ALT | Qt::Key_1));
  ASSERT_TRUE(bagShows([&] { return slotOf("50001") != 0; }));
  auto* cells = bag()->findChild<IconList*>("图标列表框_背包");
  ASSERT_TRUE(tabTo(cells));

  // The starter pack: its menu's 打开, one, by Return.
  ASSERT_TRUE(arrowTo(cells, [&](const IconCell& c) { return c.slot == slotOf("50001"); }));
  menuKey(0);
  ASSERT_TRUE(promptHasTheKeys());
  press(QKeySequence(Qt::Key_1));
  press(QKeySequence(Qt::Key_Return));
  ASSERT_TRUE(backToTheClient());
  ASSERT_TRUE(bagShows([&] { return slotOf("50001") == 0 && slotOf("20002") != 0; }));

  // The sword: its menu's 装备.
  ASSERT_TRUE(tabTo(cells));
  ASSERT_TRUE(arrowTo(cells, [&](const IconCell& c) { return c.slot == slotOf("20002"); }));
  menuKey(0);
  ASSERT_TRUE(
      test::waitFor([&] { return app.state().equipment.weapon.id == "20002" || slotOf("20002") == 0; }, seconds(10)));
  ASSERT_TRUE(bagShows([&] { return slotOf("20002") == 0; }));

  // Esc closes the bag; Alt+W enters the town, 5 is 钱万宝's shop.
  press(QKeySequence(Qt::Key_Escape));
  ASSERT_TRUE(test::waitFor([&] { return bag() == nullptr; }));
  press(QKeySequence(Qt::ALT | Qt::Key_W));
  ASSERT_TRUE(test::waitFor([&] { return app.windows().find(WindowId::Town) != nullptr; }, seconds(5)));
  press(QKeySequence(Qt::Key_5));
  ASSERT_TRUE(test::waitFor([&] { return app.shop().shopWindow() != nullptr; }, seconds(5)));

  // A herb from the shop's grid: its menu's 购买, two, by Return.
  auto* goods = app.shop().shopWindow()->findChild<IconList*>();
  ASSERT_NE(goods, nullptr);
  ASSERT_TRUE(test::waitFor([&] { return goods->cellCount() > 0; }, seconds(10)));
  ASSERT_TRUE(tabTo(goods));
  ASSERT_TRUE(arrowTo(goods, [](const IconCell& c) { return c.slot == 10001; }));
  const long long before = stones();
  menuKey(0);
  ASSERT_TRUE(promptHasTheKeys());
  press(QKeySequence(Qt::Key_2));
  press(QKeySequence(Qt::Key_Return));
  ASSERT_TRUE(backToTheClient());
  const long long price = test::shippedData().shopPrice(10001);
  EXPECT_TRUE(test::waitFor([&] { return stones() == before - 2 * price; }, seconds(10)))
      << stones() << " stones, " << before << " before, price " << price;
}

}  // namespace
}  // namespace qinglan
