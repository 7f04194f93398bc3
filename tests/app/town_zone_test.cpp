// The town against the practice zone itself: a player walks into 闲云城
// from the game screen, visits the registry office and renames, with and
// without a rename card.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "app/town_wiring.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "signed_in_client.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/picture_box.h"
#include "ui/window_registry.h"
#include "zone/server/operator_socket.h"
#include "zone_harness.h"

namespace qinglan {
namespace {

using std::chrono::seconds;

// A signed-in client that walks to the registry office.
class TownClient : public test::SignedInClient {
 public:
  using SignedInClient::SignedInClient;

  QString headerName() { return control<QLabel>(WindowId::GameScreen, "标签_头像_道号")->text(); }

  // From the game screen through the town to the registry office.
  void enterTheRegistryOffice() {
    test::click(control(WindowId::GameScreen, "按钮_闲云城"));
    ASSERT_TRUE(test::waitFor([&] { return app().windows().isOpen(WindowId::Town); }));
    auto* registry = control<PictureBox>(WindowId::Town, "图片框_户部");
    ASSERT_TRUE(registry && registry->isVisible()) << "a Friday morning: the office is open";
    test::click(registry);
    ASSERT_TRUE(test::waitFor([&] { return app().windows().isOpen(WindowId::Service); }));
    EXPECT_FALSE(app().windows().isOpen(WindowId::Town));
  }

  // The rename asked for and confirmed.
  void renameAtTheRegistryOffice(const QString& newName) {
    enterTheRegistryOffice();
    test::click(control(WindowId::Service, "按钮_改名业务"));
    auto* box = control<EditBox>(WindowId::Service, "编辑框_道号_改名");
    box->setFocus();
    // The hint is selected: typing replaces it.
    ASSERT_TRUE(test::waitFor([&] { return box->selectedText() == box->hint(); }));
    test::typeText(box, newName);
    ASSERT_EQ(box->text(), newName);
    dialogs.answerMessageBox(0);
    test::click(control(WindowId::Service, "按钮_修改道号"));
  }
};

TEST(TownAgainstTheZone, RenamingWithACardChangesTheNameOnTheScreen) {
  test::ZoneHarness zone;
  {
    auto player = zone.player("qingyun01", "青云子", 1);
    player->send("物品_使用出售", {"打开", "1", "1"});  // the starter pack holds a rename card
    ASSERT_TRUE(player->waitFor(MessageKind::Misc));
    player->close();
  }
  TownClient client(zone, "qingyun01");
  ASSERT_TRUE(test::waitFor([&] { return client.headerName() == "青云子"; }, seconds(10)));

  client.renameAtTheRegistryOffice(QStringLiteral("紫霞仙子"));
  EXPECT_TRUE(client.asked("户部", "您将更改道号为：紫霞仙子"));
  EXPECT_TRUE(test::waitFor([&] { return client.headerName() == "紫霞仙子"; }, seconds(10)));
  EXPECT_TRUE(test::waitFor([&] { return client.asked("户部", "改名成功"); }, seconds(10)));
}

TEST(TownAgainstTheZone, AHostsOneTimeCodeSignsInAndSetsANewPasswordWithoutTheFee) {
  test::ZoneHarness zone;
  zone.player("qingyun03", "忘机子", 1)->close();
  const std::string answer = zone::askRunningZone(zone.options.dataDir, "reset-password qingyun03").value_or("");
  const std::string line = "one-time code for qingyun03: ";
  ASSERT_NE(answer.find(line), std::string::npos) << answer;
  const std::string code = answer.substr(answer.find(line) + line.size(), 10);

  TownClient client(zone, "qingyun03", code);
  client.app().town().setMachineCode([] { return test::testMachineCode(1); });  // the machine it registered on
  ASSERT_TRUE(test::waitFor([&] { return client.headerName() == "忘机子"; }, seconds(10)));
  EXPECT_TRUE(test::waitFor([&] { return client.asked("提示", "一次性口令"); }, seconds(10)));
  const long long stones = zone.zone().onlineCharacters().at(0).stones;

  client.enterTheRegistryOffice();
  test::click(client.control(WindowId::Service, "按钮_改密业务"));
  auto* box = client.control<EditBox>(WindowId::Service, "编辑框_道号_改密");
  ASSERT_TRUE(box);
  box->setFocus();
  ASSERT_TRUE(test::waitFor([&] { return box->text().isEmpty(); })) << "the focus empties the hint";
  test::typeText(box, QStringLiteral("xinmima1"));
  client.dialogs.answerMessageBox(0);
  test::click(client.control(WindowId::Service, "按钮_修改密码"));
  EXPECT_TRUE(test::waitFor([&] { return client.asked("户部", "密码修改成功"); }, seconds(10)));
  EXPECT_EQ(zone.zone().onlineCharacters().at(0).stones, stones) << "no fee after a host's code";
  EXPECT_EQ(zone.connect()->signIn("qingyun03", "xinmima1", test::testMachineCode(1)), "登陆成功");
}

TEST(TownAgainstTheZone, RenamingWithoutACardIsRefused) {
  test::ZoneHarness zone;
  zone.player("qingyun02", "无卡道人", 1)->close();
  TownClient client(zone, "qingyun02");
  ASSERT_TRUE(test::waitFor([&] { return client.headerName() == "无卡道人"; }, seconds(10)));

  client.renameAtTheRegistryOffice(QStringLiteral("紫霞仙子"));
  EXPECT_TRUE(test::waitFor([&] { return client.asked("户部", "背包中没有改名卡"); }, seconds(10)));
  EXPECT_EQ(client.headerName(), "无卡道人");
}

}  // namespace
}  // namespace qinglan
