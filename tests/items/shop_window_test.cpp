// The shop window over a real game screen, by control name: the tabs and
// their lines, the grid filled once from the price list (numbers and
// strings alike), a click's text, and a purchase through the quantity
// prompt sent exactly as typed.

#include "items/shop_window.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "items/item_catalogue.h"
#include "items/quantity_prompt.h"
#include "shell/game_screen_fixture.h"
#include "ui/edit_box.h"
#include "ui/icon_list.h"

namespace qinglan {
namespace {

const char* kShopCatalogue = R"({
  "20001":{"名称":"木剑","类型":"2","描述":"桃木削成的长剑。"},
  "10002":{"名称":"回春散","类型":"1","描述":"疗伤圣药。"}})";

class ShopWindowTest : public test::GameScreenFixture {
 protected:
  ShopWindowTest() {
    JsonDocument doc;
    EXPECT_TRUE(doc.parse(kShopCatalogue));
    catalogue_.publish(std::move(doc));
    QImage sword(64, 64, QImage::Format_ARGB32);
    sword.fill(Qt::blue);
    run_.write("资源/图标/20001.png", "");
    sword.save(QString::fromStdString((run_ / "资源/图标/20001.png").string()), "PNG");
    prices_.publish(prices_.beginDownload(), *parseShopPrices(R"({"20001":500,"10002":"80"})"));
    open();
  }

  ShopWindow& openShop() {
    window_ = new ShopWindow(ShopContext{windows_, main_, resources_, boxes_, catalogue_, prices_, prompter_}, screen_);
    window_->show();
    window_->open();
    return *window_;
  }
  template <typename T = QWidget>
  T* in(const char* name) const {
    return window_ ? window_->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  IconList* grid() const { return in<IconList>("图标列表框_商店"); }
  QString content() const { return in<QLabel>("标签_内容")->text(); }
  bool shown(const char* name) const { return in(name)->isVisibleTo(window_); }

  ItemCatalogue catalogue_;
  ShopPriceList prices_;
  QuantityPromptState promptState_;
  QuantityPrompter prompter_{windows_, promptState_, sender_, boxes_, [this] { return main_.windowLayer(); }};
  QPointer<ShopWindow> window_;
};

TEST_F(ShopWindowTest, OpensOnTheShopTabAsAScene) {
  ShopWindow& shop = openShop();
  EXPECT_EQ(shop.objectName(), "钱万宝");
  EXPECT_EQ(shop.mapTo(&main_, QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(main_.cloudLevel(), 30);
  EXPECT_FALSE(control("分组框_功能栏")->isVisible());
  for (const char* name :
       {"超级按钮_商店", "超级按钮_交易", "超级按钮_赌石", "图标列表框_商店", "标签_内容", "按钮_离开"})
    EXPECT_NE(in(name), nullptr) << name;
  EXPECT_EQ(in("分组框_商店")->pos(), QPoint(347, 144));
  EXPECT_EQ(in("分组框_交易")->pos(), QPoint(347, 144));
  EXPECT_EQ(shop.tradePanel(), in("分组框_交易"));
  EXPECT_EQ(content(), "道友 需要点什么？\n我这里物美价廉，价格公道~");
  EXPECT_TRUE(sink_.sent.empty()) << "the shop asks the zone for nothing";
}

TEST_F(ShopWindowTest, EachTabShowsItsGroupAndLine) {
  openShop();
  struct Case {
    const char* tab;
    const char* group;
    const char* line;
  };
  const Case cases[] = {
      {"超级按钮_交易", "分组框_交易", "交易找我担保就对了~"},
      {"超级按钮_赌石", "分组框_赌石", "看看，有中意的原石吗？"},
      {"超级按钮_商店", "分组框_商店", "道友 需要点什么？\n我这里物美价廉，价格公道~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    test::click(in(c.tab));
    for (const char* group : {"分组框_商店", "分组框_交易", "分组框_赌石"})
      EXPECT_EQ(shown(group), std::string_view(group) == c.group) << group;
    EXPECT_EQ(content(), QString::fromUtf8(c.line));
  }
}

TEST_F(ShopWindowTest, TheGridComesFromTheListOnceAtOpening) {
  openShop();
  ASSERT_EQ(grid()->cellCount(), 2);
  EXPECT_EQ(grid()->cell(0).text, "售价:500");
  EXPECT_EQ(grid()->cell(0).slot, 20001);
  EXPECT_EQ(grid()->cell(0).picture.pixelColor(2, 2), QColor(Qt::blue));
  EXPECT_EQ(grid()->cell(1).text, "售价:80");
  EXPECT_EQ(grid()->cell(1).slot, 10002);

  // A newer list: the click reads it, the grid waits for the next opening.
  prices_.publish(prices_.beginDownload(), {{"20001", "450"}});
  emit grid()->cellClicked(0);
  EXPECT_EQ(content(), "名称：木剑\n售价：450\n桃木削成的长剑。");
  EXPECT_EQ(grid()->cellCount(), 2);
  window_->close();
  openShop();
  ASSERT_EQ(grid()->cellCount(), 1);
  EXPECT_EQ(grid()->cell(0).text, "售价:450");
}

TEST_F(ShopWindowTest, TheGridShowsFourWholeRowsOfGoods) {
  openShop();
  // The goods and their prices are not cut at the foot of the panel.
  const QSize cell = grid()->gridSize();
  ASSERT_GT(cell.height(), 0);
  EXPECT_GE(grid()->viewport()->height(), 4 * cell.height());
}

TEST_F(ShopWindowTest, AnEmptyListGivesAnEmptyGrid) {
  prices_.publish(prices_.beginDownload(), {});
  openShop();
  EXPECT_EQ(grid()->cellCount(), 0);
}

TEST_F(ShopWindowTest, BuyingGoesThroughThePromptWithTheTextAsTyped) {
  openShop();
  const QPoint cell = grid()->visualRect(grid()->model()->index(1, 0)).center();
  dialogs_.answerMenu(-1);
  test::rightClick(grid()->viewport(), cell);
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].options, QStringList{"购买"});
  EXPECT_EQ(prompter_.openPrompt(), nullptr) << "the menu dismissed";

  dialogs_.answerMenu(0);
  test::rightClick(grid()->viewport(), cell);
  EXPECT_EQ(promptState_.shopItemId, "10002");
  QuantityPrompt* prompt = prompter_.openPrompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->findChild<QPushButton*>("按钮_使用_出售")->text(), "购买");
  auto* quantity = prompt->findChild<EditBox*>("编辑框_数量");
  quantity->setFocus();
  test::typeText(quantity, "3abc");
  test::click(prompt->findChild<QPushButton*>("按钮_使用_出售"));
  ASSERT_EQ(sink_.sent.size(), 1u);
  EXPECT_EQ(sink_.sent[0].text("类型"), "物品_购买");
  EXPECT_EQ(sink_.sent[0].text("数据/物品ID"), "10002");
  EXPECT_EQ(sink_.sent[0].text("数据/数量"), "3abc");
  EXPECT_EQ(promptState_.shopItemId, "");
}

TEST_F(ShopWindowTest, TheStonesOnlyShowTheirOffer) {
  openShop();
  test::click(in("超级按钮_赌石"));
  const char* texts[] = {"普通的石头\n售价：100灵石", "一丝灵气的石头\n售价：1000灵石",
                         "看起来很值钱的石头\n售价：10000灵石"};
  for (int i = 1; i <= 3; ++i) {
    const QByteArray stone = QStringLiteral("超级按钮_赌石%1").arg(i).toUtf8();
    const QByteArray label = QStringLiteral("标签_赌石%1").arg(i).toUtf8();
    ASSERT_NE(in(stone.constData()), nullptr);
    EXPECT_EQ(in<QLabel>(label.constData())->text(), QString::fromUtf8(texts[i - 1]));
    test::click(in(stone.constData()));
  }
  EXPECT_NE(in("编辑框_追加灵石"), nullptr);
  EXPECT_EQ(in<QLabel>("标签_追加灵石")->text(), "追加灵石：");
  EXPECT_TRUE(sink_.sent.empty());
  EXPECT_TRUE(dialogs_.asked().empty());
  EXPECT_TRUE(shown("分组框_赌石"));
}

TEST_F(ShopWindowTest, LeavingRunsTheSceneClose) {
  openShop();
  test::click(in("按钮_离开"));
  EXPECT_FALSE(windows_.isOpen(WindowId::Shop));
  EXPECT_TRUE(control("分组框_功能栏")->isVisible());
  EXPECT_EQ(main_.cloudLevel(), 255);
}

}  // namespace
}  // namespace qinglan
