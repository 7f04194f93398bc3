#include "account/character_sheet_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>

#include "account/window_bench.h"
#include "support/ui_driver.h"
#include "ui/image_button.h"
#include "ui/picture_box.h"
#include "ui/ticker.h"
#include "ui/tooltip_window.h"

namespace qinglan {
namespace {

using Asked = test::ScriptedDialogs::Asked;

std::string sheetText(const std::string& race, const std::string& level, const std::string& partner,
                      const std::string& gender = "男") {
  return R"({"种族":")" + race + R"(","性别":")" + gender + R"(","道侣":")" + partner + R"(","修为":"1200","等级":")" +
         level +
         R"(","天赋":"上品","在线":"90","运势":"大吉",)"
         R"("属性":{"血量":"500","防御":"40","武学":"30","道法":"20","身法":"10","战斗力":"999"},)"
         R"("法宝":{"武器":{"ID":"12","数值":"3","耐久":"45"},"服饰":{"ID":"0"},)"
         R"("特殊":{"ID":"30","数值":"1","耐久":"9"}}})";
}

const char* kCatalogue = R"({
  "12":{"名称":"青锋剑","类型":"2","武学":"30","道法":"5","防御":"0","血量":"0","身法":"2","耐久":"50","描述":"一柄好剑"},
  "20":{"名称":"云锦袍","类型":"2","血量":"80","防御":"12","耐久":"40","描述":"轻若无物"},
  "30":{"名称":"定风珠","类型":"2","特殊类型":"2","特殊属性":"15","耐久":"10","描述":"风雨不侵"}})";

QImage filled(QSize size, Qt::GlobalColor colour) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

class SheetWindow : public ::testing::Test {
 protected:
  SheetWindow() {
    bench.run.write("资源/描述/2.txt", "妖兵\r\n妖将\r\n妖王\r\n妖圣");
    savePicture("资源/立绘/男_立绘.png", filled({240, 440}, Qt::red));
    savePicture("资源/立绘/女_立绘.png", filled({240, 440}, Qt::blue));
    savePicture("资源/图标/12.png", filled({60, 60}, Qt::green));
    JsonDocument catalogueDoc;
    EXPECT_TRUE(catalogueDoc.parse(kCatalogue));
    catalogue.publish(std::move(catalogueDoc));
    tooltip.load();
    window = new CharacterSheetWindow(&bench.host, &bench.windows, services(), equipment);
    window->show();
  }

  SheetServices services() { return {bench.resources, bench.sender, bench.boxes, catalogue, tooltip, pending}; }
  void savePicture(const char* relative, const QImage& image) {
    const auto path = bench.run / relative;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
  }
  QString label(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
  ImageButton* slot(const char* name) const { return window->findChild<ImageButton*>(name); }
  Ticker& hoverTimer() const { return *window->findChild<Ticker*>("时钟_进入计时"); }
  // The window's first answer and the requests it caused, looked at once.
  void fillAndForgetRequests(const std::string& text) {
    window->fill(text);
    bench.sentSinceLastLook();
  }
  static void enter(QWidget* control) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(control, &event);
  }
  static void leave(QWidget* control) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(control, &event);
  }

  test::WindowBench bench;
  ItemCatalogue catalogue;
  SharedTooltip tooltip{&bench.windows};
  PendingTooltip pending;
  EquippedItems equipment;
  CharacterSheetWindow* window;
};

TEST_F(SheetWindow, OpensLoadingAtItsPlaceAndAsksForTheSheet) {
  EXPECT_EQ(window->objectName(), "角色信息");
  EXPECT_EQ(window->size(), QSize(503, 460));
  EXPECT_EQ(window->pos(), QPoint(9, 145));
  EXPECT_EQ(window->state(), SheetState::Loading);
  EXPECT_EQ(label("标签_种族"), "种族：获取中...");
  EXPECT_FALSE(hoverTimer().running());
  EXPECT_EQ(bench.sentSinceLastLook(), std::vector{bench.expected("人物属性")});

  // The labels stand one under another in the order of the sheet.
  auto* attributes = window->findChild<QWidget*>("分组框_属性_战力");
  ASSERT_NE(attributes, nullptr);
  int lastTop = -1;
  for (const char* name : {"标签_种族", "标签_性别", "标签_道侣", "标签_修为", "标签_等级", "标签_运势", "标签_在线",
                           "标签_天赋", "标签_血量", "标签_防御", "标签_武学", "标签_道法", "标签_身法", "标签_战力"}) {
    auto* line = attributes->findChild<QLabel*>(name);
    ASSERT_NE(line, nullptr) << name;
    EXPECT_GT(line->y(), lastTop) << name;
    lastTop = line->y();
  }
  EXPECT_NE(window->findChild<QWidget*>("分组框_立绘")->findChild<PictureBox*>("图片框_角色立绘"), nullptr);
  for (const char* name : {"超级按钮_武器", "超级按钮_服饰", "超级按钮_特殊"}) {
    ASSERT_NE(slot(name), nullptr) << name;
    EXPECT_EQ(slot(name)->size(), QSize(60, 60)) << name;
  }
}

TEST_F(SheetWindow, FillsFromOneMessageThenAsksForTheBaseAttributes) {
  bench.sentSinceLastLook();
  window->fill(sheetText("2", "3", "白素"));
  EXPECT_EQ(window->state(), SheetState::Filled);
  EXPECT_EQ(label("标签_种族"), "种族：妖族");
  EXPECT_EQ(label("标签_性别"), "性别：男");
  EXPECT_EQ(label("标签_道侣"), "道侣：白素");
  EXPECT_EQ(label("标签_修为"), "修为：1200");
  EXPECT_EQ(label("标签_等级"), "境界：妖王");
  EXPECT_EQ(label("标签_天赋"), "天赋：上品");
  EXPECT_EQ(label("标签_在线"), "在线：90分钟");
  EXPECT_EQ(label("标签_运势"), "运势：大吉");
  EXPECT_EQ(label("标签_血量"), "血量：500上限");
  EXPECT_EQ(label("标签_防御"), "防御：40");
  EXPECT_EQ(label("标签_武学"), "武学：30");
  EXPECT_EQ(label("标签_道法"), "道法：20");
  EXPECT_EQ(label("标签_身法"), "身法：10");
  EXPECT_EQ(label("标签_战力"), "战力：999");

  const QImage portrait = window->findChild<PictureBox*>("图片框_角色立绘")->picture();
  ASSERT_FALSE(portrait.isNull());
  EXPECT_EQ(portrait.size(), QSize(174, 319));
  EXPECT_EQ(portrait.pixelColor(87, 160), QColor(Qt::red));

  EXPECT_EQ(equipment.weapon.id, "12");
  EXPECT_EQ(equipment.weapon.level, "3");
  EXPECT_EQ(equipment.robe.id, "0");
  EXPECT_EQ(equipment.special.durability, "9");
  EXPECT_TRUE(slot("超级按钮_武器")->hasPicture());   // 资源/图标/12.png
  EXPECT_FALSE(slot("超级按钮_服饰")->hasPicture());  // ID "0"
  EXPECT_FALSE(slot("超级按钮_特殊")->hasPicture());  // no 30.png in this run folder

  EXPECT_EQ(bench.sentSinceLastLook(), std::vector{bench.expected("基础三属性")});
}

TEST_F(SheetWindow, EdgesOfTheFilling) {
  struct Case {
    const char* what;
    std::string text;
    const char* control;
    const char* shown;
  };
  const Case cases[] = {
      {"level 0", sheetText("2", "0", "白素"), "标签_等级", "境界：一介平民"},
      {"level beyond the file", sheetText("2", "9", "白素"), "标签_等级", "境界："},
      {"race without a file", sheetText("3", "2", "白素"), "标签_等级", "境界："},
      {"empty partner", sheetText("2", "1", ""), "标签_道侣", "道侣：暂无道侣"},
      {"unknown race code", sheetText("7", "1", ""), "标签_种族", "种族：妖族"},  // kept from before
  };
  window->fill(sheetText("2", "1", ""));
  for (const Case& c : cases) {
    window->fill(c.text);
    EXPECT_EQ(label(c.control), c.shown) << c.what;
  }
  window->fill(sheetText("1", "1", "", "女"));
  EXPECT_EQ(window->findChild<PictureBox*>("图片框_角色立绘")->picture().pixelColor(87, 160), QColor(Qt::blue));
}

// Files that exist, reached only if server text were taken as a path.
TEST_F(SheetWindow, IdsAndRacesThatAreNotDigitsReachNoFile) {
  window->fill(R"({"种族":"../描述/2","等级":"1","法宝":{"武器":{"ID":"../立绘/男_立绘"}}})");
  EXPECT_EQ(label("标签_等级"), "境界：");
  EXPECT_FALSE(slot("超级按钮_武器")->hasPicture());
}

TEST_F(SheetWindow, TextThatIsNotASheetChangesNothing) {
  bench.sentSinceLastLook();
  equipment.weapon.id = "12";
  window->fill("<html>502</html>");
  EXPECT_EQ(window->state(), SheetState::Loading);
  EXPECT_EQ(label("标签_种族"), "种族：获取中...");
  EXPECT_EQ(equipment.weapon.id, "12");
  EXPECT_TRUE(bench.sentSinceLastLook().empty());
}

TEST_F(SheetWindow, OnlyEscapeClosesItWhileLoading) {
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(bench.windows.isOpen(WindowId::CharacterSheet));
  test::pressKey(window, Qt::Key_Escape);
  EXPECT_FALSE(bench.windows.isOpen(WindowId::CharacterSheet));
}

TEST_F(SheetWindow, FilledSheetClosesOnRequest) {
  window->fill(sheetText("2", "1", ""));
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(bench.windows.isOpen(WindowId::CharacterSheet));
}

TEST_F(SheetWindow, SlotHoverShowsTheSlotsTooltipAfterTheTimer) {
  struct Case {
    const char* control;
    const char* equipped;  // the 法宝 member
    const char* text;
  };
  const Case cases[] = {
      {"超级按钮_武器", R"({"ID":"12","数值":"3","耐久":"45"})",
       "名称：青锋剑\n武学：30\n道法：5\n强化：3，额外3倍属性。\n耐久：45/50\n描述：一柄好剑"},
      {"超级按钮_服饰", R"({"ID":"20","数值":"2","耐久":"38"})",
       "名称：云锦袍\n血量：80\n防御：12\n强化：2，额外2倍属性。\n耐久：38/40\n描述：轻若无物"},
      {"超级按钮_特殊", R"({"ID":"30","数值":"1","耐久":"9"})",
       "名称：定风珠\n效果：百分比增加防御\n数值：15\n强化：1，额外1数值。\n耐久：9/10\n描述：风雨不侵"},
  };
  for (const Case& c : cases) {
    const std::string slotWord = QString(c.control).section('_', 1).toStdString();
    window->fill(R"({"种族":"2","等级":"1","法宝":{")" + slotWord + R"(":)" + c.equipped + "}}");
    enter(slot(c.control));
    EXPECT_TRUE(hoverTimer().running()) << c.control;
    EXPECT_EQ(hoverTimer().period(), 500) << c.control;
    EXPECT_FALSE(tooltip.isShown()) << c.control;

    hoverTimer().fire();
    TooltipWindow* shown = tooltip.window();
    EXPECT_TRUE(shown->isVisible()) << c.control;
    EXPECT_EQ(shown->text(), QString(c.text)) << c.control;
    EXPECT_EQ(shown->pos(), QCursor::pos() + QPoint(10, -40)) << c.control;
    EXPECT_FALSE(hoverTimer().running()) << c.control;

    leave(slot(c.control));
    EXPECT_FALSE(shown->isVisible()) << c.control;
  }
}

TEST_F(SheetWindow, EmptySlotArmsNoTimer) {
  window->fill(sheetText("2", "1", ""));
  pending.text = "earlier";
  enter(slot("超级按钮_服饰"));
  EXPECT_FALSE(hoverTimer().running());
  EXPECT_EQ(pending.text, "名称：\r\n血量：\r\n防御：\r\n强化：，额外倍属性。\r\n耐久：/\r\n描述：");
  EXPECT_FALSE(tooltip.isShown());
}

TEST_F(SheetWindow, LeavingBeforeTheTimerShowsNothing) {
  window->fill(sheetText("2", "1", ""));
  enter(slot("超级按钮_武器"));
  leave(slot("超级按钮_武器"));
  EXPECT_FALSE(hoverTimer().running());
  EXPECT_FALSE(tooltip.isShown());
}

TEST_F(SheetWindow, ClosingTakesAShownTooltipAlong) {
  window->fill(sheetText("2", "1", ""));
  enter(slot("超级按钮_武器"));
  hoverTimer().fire();
  ASSERT_TRUE(tooltip.isShown());
  window->close();
  EXPECT_FALSE(tooltip.isShown());
}

TEST_F(SheetWindow, RightClickTakesTheTreasureOffAfterConfirmation) {
  struct Case {
    const char* control;
    int answer;  // 0 确定, 1 取消, 3 a suppressed box
    std::vector<std::string> sent;
  };
  bench.sentSinceLastLook();
  window->fill(sheetText("2", "1", ""));
  bench.sentSinceLastLook();
  const Case cases[] = {
      {"超级按钮_武器", 0, {bench.expected("卸下法宝", {"武器"})}},
      {"超级按钮_服饰", 0, {bench.expected("卸下法宝", {"服饰"})}},  // empty: asked and sent all the same
      {"超级按钮_特殊", 0, {bench.expected("卸下法宝", {"特殊"})}},
      {"超级按钮_武器", 1, {}},
      {"超级按钮_特殊", 3, {}},
  };
  for (const Case& c : cases) {
    bench.dialogs.answerMessageBox(c.answer);
    test::rightClick(slot(c.control));
    const Asked& asked = bench.dialogs.asked().back();
    EXPECT_EQ(asked.title, "卸下法宝") << c.control;
    EXPECT_EQ(asked.text, "您确认要卸下此法宝到背包吗？") << c.control;
    EXPECT_EQ(asked.options, (QStringList{"确定", "取消"})) << c.control;
    EXPECT_EQ(bench.sentSinceLastLook(), c.sent) << c.control << " answered " << c.answer;
  }
}

}  // namespace
}  // namespace qinglan
