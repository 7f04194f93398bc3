// The bag window offscreen, found by control names: the grid drawn from a
// snapshot, the item menu of every kind and what each entry sends or opens,
// tooltips, and a snapshot arriving while the quantity prompt is open.

#include "items/bag_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <map>

#include "account/window_bench.h"
#include "items/item_catalogue.h"
#include "items/quantity_prompt.h"
#include "protocol/json_document.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/icon_list.h"
#include "ui/ticker.h"
#include "ui/tooltip_window.h"

namespace qinglan {
namespace {

using Asked = test::ScriptedDialogs::Asked;

// One item of each kind, and one the catalogue does not know (99).
const char* kCatalogue = R"({
  "11":{"名称":"回春散","类型":"1","描述":"疗伤"},
  "12":{"名称":"青锋剑","类型":"2","武学":"15","道法":"8","防御":"0","血量":"0","身法":"0","耐久":"100","描述":"利剑"},
  "13":{"名称":"灵草","类型":"3","描述":"草"},
  "14":{"名称":"剑诀残页","类型":"4","描述":"残页"},
  "15":{"名称":"新手礼包","类型":"5","描述":"礼包"},
  "16":{"名称":"福袋","类型":"6","描述":"福袋"}})";

std::string record(const std::string& id, const std::string& kind, const std::string& count) {
  return R"({"ID":")" + id + R"(","类型":")" + kind + R"(","数量":")" + count + R"(","数值":"3","耐久":"45"})";
}

// Members 1..80 with the given ones filled, in the zone's shape.
std::string bagText(const std::map<int, std::string>& filled) {
  std::string text = "{";
  for (int n = 1; n <= 80; ++n) {
    auto it = filled.find(n);
    text += (n > 1 ? "," : "") + ("\"" + std::to_string(n) + "\":") +
            (it != filled.end() ? it->second : record("0", "0", "0"));
  }
  return text + "}";
}

QImage filled(Qt::GlobalColor colour) {
  QImage image(QSize(64, 64), QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

class Bag : public ::testing::Test {
 protected:
  Bag() {
    savePicture("资源/图标/5.png", filled(Qt::blue));
    savePicture("资源/图标/15.png", filled(Qt::red));
    savePicture("资源/图标/11.png", filled(Qt::green));
    JsonDocument doc;
    EXPECT_TRUE(doc.parse(kCatalogue));
    catalogue.publish(std::move(doc));
    tooltip.load();
    window = new BagWindow(&bench.host, &bench.windows, services(), prompter);
    window->show();
  }

  ItemViewServices services() { return {bench.resources, bench.sender, bench.boxes, catalogue, tooltip, pending}; }
  void savePicture(const char* relative, const QImage& image) {
    const auto path = bench.run / relative;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
  }
  void draw(const std::string& stones, const std::string& bag) { window->redraw(BagSnapshot{stones, bag}); }
  QString label(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
  IconList* grid() const { return window->findChild<IconList*>("图标列表框_背包"); }
  // The index of the cell holding slot n, or -1.
  int cellOf(int slot) const {
    for (int i = 0; i < grid()->cellCount(); ++i)
      if (grid()->cell(i).slot == slot) return i;
    return -1;
  }
  QPoint cellCentre(int slot) const { return grid()->visualRect(grid()->model()->index(cellOf(slot), 0)).center(); }
  void rightClickSlot(int slot) { test::rightClick(grid()->viewport(), cellCentre(slot)); }
  void pointAt(int slot) {
    QMouseEvent move(QEvent::MouseMove, QPointF(cellCentre(slot)),
                     grid()->viewport()->mapToGlobal(QPointF(cellCentre(slot))), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid()->viewport(), &move);
  }
  Ticker& hoverTimer() const { return *window->findChild<Ticker*>("时钟_进入计时"); }
  QuantityPrompt* prompt() const { return prompter.openPrompt(); }

  test::WindowBench bench;
  ItemCatalogue catalogue;
  SharedTooltip tooltip{&bench.windows};
  PendingTooltip pending;
  QuantityPromptState promptState;
  QuantityPrompter prompter{bench.windows, promptState, bench.sender, bench.boxes, [this] { return &bench.host; }};
  BagWindow* window;
};

TEST_F(Bag, OpensLoadingAtItsPlaceAndAsksForTheBag) {
  EXPECT_EQ(window->windowTitle(), "背包");
  EXPECT_EQ(window->pos(), QPoint(122, 157));
  EXPECT_EQ(window->size(), window->findChild<QWidget*>("分组框_包裹")->size());
  EXPECT_EQ(label("标签_灵石1"), "灵石：");
  EXPECT_EQ(label("标签_灵石"), "获取中...");
  EXPECT_EQ(label("标签_背包容量"), "获取中...");
  EXPECT_FALSE(hoverTimer().running());
  EXPECT_EQ(grid()->cellCount(), 0);
  EXPECT_EQ(bench.sentSinceLastLook(), std::vector{bench.expected("灵石_背包")});
}

TEST_F(Bag, GridHoldsOneCellPerFilledSlot) {
  std::map<int, std::string> items;
  for (int n = 1; n <= 59; n += 2) items[n] = record("11", "1", std::to_string(n));  // 30 filled, 50 empty
  items[4] = record("15", "5", "2");  // kind 5: the shared picture, whatever the ID
  draw("1234", bagText(items));
  EXPECT_EQ(label("标签_灵石"), "1234");
  EXPECT_EQ(label("标签_背包容量"), "容量：31/80");
  ASSERT_EQ(grid()->cellCount(), 31);
  EXPECT_EQ(grid()->cell(0).slot, 1);
  EXPECT_EQ(grid()->cell(2).slot, 4);            // in slot order
  EXPECT_EQ(grid()->cell(cellOf(9)).text, "9");  // the quantity under the icon
  EXPECT_EQ(grid()->cell(cellOf(4)).picture.pixelColor(10, 10), QColor(Qt::blue));
  EXPECT_EQ(grid()->cell(cellOf(1)).picture.pixelColor(10, 10), QColor(Qt::green));
  EXPECT_EQ(cellOf(2), -1);
  // Thirty cells of one item share one decoded icon: a zone's bag of
  // thousands decodes each distinct icon once per redraw.
  EXPECT_EQ(grid()->cell(cellOf(1)).picture.cacheKey(), grid()->cell(cellOf(59)).picture.cacheKey());
}

TEST_F(Bag, TextThatIsNotABagGivesAnEmptyGrid) {
  draw("10", bagText({{1, record("11", "1", "1")}}));
  for (const char* bad : {"", "{\"1\":", "<html>502</html>"}) {
    draw("10", bad);
    EXPECT_EQ(grid()->cellCount(), 0) << bad;
    EXPECT_EQ(label("标签_背包容量"), "容量：0/80") << bad;
  }
}

TEST_F(Bag, EveryMenuEntryByKind) {
  draw("0", bagText({{1, record("11", "1", "5")},
                     {2, record("12", "2", "1")},
                     {3, record("13", "3", "5")},
                     {4, record("14", "4", "5")},
                     {5, record("15", "5", "5")},
                     {6, record("16", "6", "5")}}));
  bench.sentSinceLastLook();
  struct Case {
    int slot;
    QStringList menu;
    int entry;
    std::string sent;    // sent at once; empty: none
    const char* prompt;  // the prompt's caption; null: no prompt
    const char* slotAfter;
  };
  const Case cases[] = {
      {1, {"使用", "出售"}, 0, "", "使用", "1"},
      {1, {"使用", "出售"}, 1, "", "出售", "1"},
      {2, {"装备", "出售"}, 0, bench.expected("装备法宝", {"2"}), nullptr, ""},
      {2, {"装备", "出售"}, 1, "", "出售", "2"},
      {3, {"出售"}, 0, "", "出售", "3"},
      {4, {"参悟", "出售"}, 0, bench.expected("物品_使用出售", {"参悟", "4", "1"}), nullptr, "4"},
      {4, {"参悟", "出售"}, 1, "", "出售", "4"},
      {5, {"打开", "出售"}, 0, "", "打开", "5"},
      {5, {"打开", "出售"}, 1, "", "出售", "5"},
      {6, {"打开", "出售"}, 0, "", "打开", "6"},
      {6, {"打开", "出售"}, 1, "", "出售", "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu.join("/").toStdString() + " → " + std::to_string(c.entry));
    bench.dialogs.answerMenu(c.entry);
    rightClickSlot(c.slot);
    ASSERT_FALSE(bench.dialogs.asked().empty());
    const Asked& asked = bench.dialogs.asked().back();
    EXPECT_EQ(asked.kind, Asked::Kind::PopupMenu);
    EXPECT_EQ(asked.options, c.menu);
    const auto sent = bench.sentSinceLastLook();
    if (c.sent.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_EQ(sent, std::vector{c.sent});
    }
    if (c.prompt) {
      ASSERT_NE(prompt(), nullptr);
      EXPECT_EQ(prompt()->findChild<QPushButton*>("按钮_使用_出售")->text(), c.prompt);
      test::click(prompt()->findChild<QPushButton*>("按钮_取消"));
    } else {
      EXPECT_EQ(prompt(), nullptr);
    }
    EXPECT_EQ(promptState.bagSlot, c.slotAfter);
  }
}

TEST_F(Bag, AnItemOfNoKnownKindOpensNoMenuButIsSelected) {
  draw("0", bagText({{7, record("99", "3", "1")}}));
  promptState.bagSlot = "0";
  const std::size_t asked = bench.dialogs.asked().size();
  rightClickSlot(7);
  EXPECT_EQ(bench.dialogs.asked().size(), asked);
  EXPECT_EQ(promptState.bagSlot, "7");
}

TEST_F(Bag, ASnapshotWhileThePromptIsOpenRedrawsAndKeepsTheSlot) {
  draw("0", bagText({{3, record("13", "3", "5")}}));
  bench.dialogs.answerMenu(0);
  rightClickSlot(3);
  ASSERT_NE(prompt(), nullptr);
  bench.sentSinceLastLook();

  draw("80", bagText({{3, record("13", "3", "4")}, {9, record("11", "1", "1")}}));
  EXPECT_EQ(grid()->cellCount(), 2);
  EXPECT_EQ(label("标签_灵石"), "80");
  EXPECT_EQ(promptState.bagSlot, "3");
  ASSERT_NE(prompt(), nullptr);

  auto* quantity = prompt()->findChild<EditBox*>("编辑框_数量");
  quantity->setFocus();
  test::typeText(quantity, "4");
  test::click(prompt()->findChild<QPushButton*>("按钮_使用_出售"));
  EXPECT_EQ(bench.sentSinceLastLook(), std::vector{bench.expected("物品_使用出售", {"出售", "3", "4"})});
}

TEST_F(Bag, HoveringACellShowsItsTooltipInTheListForm) {
  draw("0", bagText({{2, record("12", "2", "1")}, {3, record("13", "3", "5")}}));
  pointAt(2);
  EXPECT_TRUE(hoverTimer().running());
  EXPECT_EQ(pending.text,
            "名称：青锋剑\r\n武学：15\r\n道法：8\r\n防御：0\r\n血量：0\r\n身法：0\r\n"
            "强化：3，额外3倍属性。\r\n耐久：45/100\r\n描述：利剑");
  hoverTimer().fire();
  EXPECT_TRUE(tooltip.isShown());
  pointAt(3);  // leaving one cell for another
  EXPECT_FALSE(tooltip.isShown());
  EXPECT_EQ(pending.text, "名称：灵草\r\n数量：5\r\n描述：草");
  window->close();
  EXPECT_FALSE(hoverTimer().running());
}

TEST_F(Bag, EscapeClosesIt) {
  test::pressKey(window, Qt::Key_Escape);
  EXPECT_FALSE(bench.windows.isOpen(WindowId::Bag));
}

}  // namespace
}  // namespace qinglan
