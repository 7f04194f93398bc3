// A new player's bag against the practice zone: open the starter pack,
// equip the treasure it held, see it on the sheet and in the slot's
// tooltip, take it off again, and sell herbs for spirit stones.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "account/character_sheet_window.h"
#include "app/bag_wiring.h"
#include "app/character_wiring.h"
#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "items/bag_window.h"
#include "items/quantity_prompt.h"
#include "protocol/random.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/icon_list.h"
#include "ui/image_button.h"
#include "ui/qt_ui_side.h"
#include "zone_harness.h"

namespace qinglan {
namespace {

using std::chrono::seconds;

class BagAgainstTheZone : public ::testing::Test {
 protected:
  BagAgainstTheZone() {
    zone.player("qingyun01", "青云子", 1)->close();
    Settings settings = Settings::inRunDirectory(runDir());
    const std::string web = "http://127.0.0.1:" + std::to_string(zone.httpPort());
    for (const char* key : {"网站API", "官网", "物品数据"}) settings.write("服务", key, web);
    client = std::make_unique<ClientApp>(ClientOptions{runDir(), runDir() / "lock"},
                                         ClientSeams{&dialogs, &zone.clock, &random, [](int) {}, {}});
    client->hooks().openLogin = {};  // this test connects the session itself
  }
  ~BagAgainstTheZone() override {
    if (client->session()) client->session()->disconnectZone();
  }

  std::filesystem::path runDir() const { return run.path().toStdString(); }

  // Signed in, on the game screen, with the catalogue downloaded.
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
           test::waitFor([&] { return client->state().catalogue.isPublished(); }, seconds(10));
  }

  BagWindow* bag() const { return client->bag().bagWindow(); }
  QString bagLabel(const char* name) const { return bag()->findChild<QLabel*>(name)->text(); }
  // The bag slot holding this item, or 0.
  int slotOf(const std::string& id) const {
    for (const BagGrid::Cell& cell : bag()->grid().cells)
      if (cell.record.id == id) return cell.slot;
    return 0;
  }
  std::string countOf(const std::string& id) const {
    const int slot = slotOf(id);
    return slot ? bagRecord(bag()->grid(), slot)->count : std::string();
  }
  // Waits for the next redraw of the bag that satisfies the condition.
  bool bagShows(const std::function<bool()>& condition) {
    return test::waitFor([&] { return bag() && bag()->loaded() && condition(); }, seconds(10));
  }
  void chooseFromMenu(const std::string& id, int entry) {
    auto* grid = bag()->findChild<IconList*>("图标列表框_背包");
    int index = -1;
    for (int i = 0; i < grid->cellCount(); ++i)
      if (grid->cell(i).slot == slotOf(id)) index = i;
    ASSERT_GE(index, 0) << id;
    dialogs.answerMenu(entry);
    test::rightClick(grid->viewport(), grid->visualRect(grid->model()->index(index, 0)).center());
  }
  void confirmQuantity(const QString& typed) {
    QuantityPrompt* prompt = client->bag().prompter().openPrompt();
    ASSERT_NE(prompt, nullptr);
    auto* edit = prompt->findChild<EditBox*>("编辑框_数量");
    edit->setFocus();
    test::typeText(edit, typed);
    test::click(prompt->findChild<QPushButton*>("按钮_使用_出售"));
  }

  test::ZoneHarness zone;
  QTemporaryDir run;
  test::ScriptedDialogs dialogs;
  ScriptedRandom random;
  std::unique_ptr<ClientApp> client;
};

TEST_F(BagAgainstTheZone, OpenThePackWearTheSwordTakeItOffAndSellHerbs) {
  ASSERT_TRUE(signIn());
  const auto& rules = test::shippedData().rules;
  GameScreen& screen = *client->gameScreen().screen();

  test::click(screen.findChild<QWidget*>("超级按钮_包裹"));
  ASSERT_NE(bag(), nullptr);
  ASSERT_TRUE(bagShows([&] { return slotOf("50001") != 0; }));
  EXPECT_EQ(bagLabel("标签_灵石"), QString::number(rules.startStones));

  // The starter pack: 打开, one.
  chooseFromMenu("50001", 0);
  confirmQuantity("1");
  ASSERT_TRUE(bagShows([&] { return slotOf("50001") == 0 && slotOf("20002") != 0; }));
  const long long afterPack = rules.startStones + rules.open.at(50001).stones.low;
  EXPECT_EQ(bagLabel("标签_灵石"), QString::number(afterPack));
  EXPECT_EQ(dialogs.asked().back().title, "打开");  // the feed's notice

  // The sword: 装备, no prompt.
  chooseFromMenu("20002", 0);
  ASSERT_TRUE(bagShows([&] { return slotOf("20002") == 0; }));
  EXPECT_EQ(client->bag().prompter().openPrompt(), nullptr);

  // On the sheet, with its tooltip in the weapon slot's form.
  test::click(screen.findChild<QWidget*>("图片框_头像"));
  ASSERT_TRUE(test::waitFor([&] { return client->state().equipment.weapon.id == "20002"; }, seconds(10)));
  CharacterSheetWindow* sheet = client->characters().sheetWindow();
  ASSERT_NE(sheet, nullptr);
  auto* weapon = sheet->findChild<ImageButton*>("超级按钮_武器");
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(weapon, &enter);
  EXPECT_EQ(client->state().pendingTooltip.text.rfind("名称：青锋剑\r\n武学：15\r\n道法：8\r\n强化：0", 0), 0u)
      << client->state().pendingTooltip.text;

  // Taken off: back in the bag, the slot empty on the refilled sheet.
  dialogs.answerMessageBox(0);
  test::rightClick(weapon);
  ASSERT_TRUE(test::waitFor([&] { return client->state().equipment.weapon.id == "0"; }, seconds(10)));
  ASSERT_TRUE(bagShows([&] { return slotOf("20002") != 0; }));

  // Two herbs sold: the stones grow by their price.
  ASSERT_EQ(countOf("10001"), "5");
  chooseFromMenu("10001", 1);
  confirmQuantity("2");
  ASSERT_TRUE(bagShows([&] { return countOf("10001") == "3"; }));
  const long long herbPrice = rules.sellByQuality[static_cast<std::size_t>(test::shippedData().item(10001)->quality)];
  EXPECT_EQ(bagLabel("标签_灵石"), QString::number(afterPack + 2 * herbPrice));

  // The bag button closes it again.
  test::click(screen.findChild<QWidget*>("超级按钮_包裹"));
  EXPECT_TRUE(test::waitFor([&] { return bag() == nullptr; }));
}

}  // namespace
}  // namespace qinglan
