// The trade window offscreen: what its own side and its 确认 button show
// once the offer has gone to the zone.

#include "items/trade_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "account/window_bench.h"
#include "items/item_catalogue.h"
#include "protocol/json_document.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/icon_list.h"
#include "ui/tooltip_window.h"

namespace qinglan {
namespace {

class Trade : public ::testing::Test {
 protected:
  Trade() {
    catalogue.publish(JsonDocument::fromText(R"({"13":{"名称":"灵草","类型":"3","描述":"草"}})"));
    window = new TradeWindow(&bench.host, &bench.windows, services(), QStringLiteral("玄真"), QStringLiteral("青云子"));
    window->show();
    window->redraw(BagSnapshot{"500", R"({"1":{"ID":"13","类型":"3","数量":"9","数值":"0","耐久":"0"}})"});
  }

  ItemViewServices services() { return {bench.resources, bench.sender, bench.boxes, catalogue, tooltip, pending}; }
  template <typename T = QWidget>
  T* control(const char* name) const {
    return window->findChild<T*>(QString::fromUtf8(name));
  }
  void press(const char* name) {
    control<QPushButton>(name)->click();
    test::processEvents();
  }
  // Loads a quantity of bag slot 1 through the menu and the panel, leaving
  // the panel open at the last step.
  void openPanelFor(const char* quantity) {
    bench.dialogs.answerMenu(0);
    IconList* bag = control<IconList>("图标列表框_背包");
    test::rightClick(bag->viewport(), bag->visualRect(bag->model()->index(0, 0)).center());
    ASSERT_TRUE(control("分组框_交易_数量")->isVisible());
    control<EditBox>("编辑框_数量")->setText(QString::fromUtf8(quantity));
  }
  int ownCells() const { return control<IconList>("图标列表框_我方交易栏信息")->cellCount(); }

  test::WindowBench bench;
  ItemCatalogue catalogue;
  SharedTooltip tooltip{&bench.windows};
  PendingTooltip pending;
  TradeWindow* window;
};

TEST_F(Trade, AQuantityPanelLeftOpenAcross确认ChangesNothing) {
  openPanelFor("2");
  press("按钮_数量确认");
  ASSERT_EQ(ownCells(), 1);
  openPanelFor("7");
  press("按钮_确认");  // the offer with 2 goes to the zone
  EXPECT_FALSE(control("分组框_交易_数量")->isVisible());
  press("按钮_数量确认");
  EXPECT_EQ(window->offer().text("1/数量"), "2");
  ASSERT_EQ(ownCells(), 1);
  EXPECT_EQ(control<IconList>("图标列表框_我方交易栏信息")->cell(0).text, "2");
}

TEST_F(Trade, APartnerOfferWhileSettlingBringsBack交易) {
  window->showPartnerOffer(R"({"1":{"ID":"13","类型":"3","数量":"1"},"灵石":"0"})");
  press("按钮_确认");
  ASSERT_EQ(control<QPushButton>("按钮_确认")->text(), "交易");
  press("按钮_确认");  // the scripted box answers 确认: 交易_结算 goes
  ASSERT_TRUE(control("分组框_等待结算")->isVisible());
  ASSERT_FALSE(control("按钮_确认")->isVisible());
  window->showPartnerOffer(R"({"1":{"ID":"13","类型":"3","数量":"3"},"灵石":"0"})");
  EXPECT_TRUE(control("按钮_确认")->isVisible());
  EXPECT_EQ(control<QPushButton>("按钮_确认")->text(), "交易");
  EXPECT_FALSE(control("分组框_等待结算")->isVisible());
  EXPECT_EQ(control<QLabel>("标签_对方灵石")->text(), "0");
}

}  // namespace
}  // namespace qinglan
