// The town against the practice zone itself: a player walks into 闲云城
// from the game screen, visits the registry office and renames, with and
// without a rename card.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/picture_box.h"
#include "ui/window_registry.h"
#include "signed_in_client.h"
#include "zone_harness.h"

namespace qinglan {
namespace {

using std::chrono::seconds;

// A signed-in client that walks to the registry office.
class TownClient : public test::SignedInClient {
 public:
  using SignedInClient::SignedInClient;

  QString headerName() { return control<QLabel>(WindowId::GameScreen, "标签_头像_道号")->text(); }

  // From the game screen through the town to the registry office, and the
  // rename asked for and confirmed.
  void renameAtTheRegistryOffice(const QString& newName) {
    test::click(control(WindowId::GameScreen, "按钮_闲云城"));
    ASSERT_TRUE(test::waitFor([&] { return app().windows().isOpen(WindowId::Town); }));
    auto* registry = control<PictureBox>(WindowId::Town, "图片框_户部");
    ASSERT_TRUE(registry && registry->isVisible()) << "a Friday morning: the office is open";
    test::click(registry);
    ASSERT_TRUE(test::waitFor([&] { return app().windows().isOpen(WindowId::Service); }));
    EXPECT_FALSE(app().windows().isOpen(WindowId::Town));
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
