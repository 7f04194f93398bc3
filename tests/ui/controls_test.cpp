#include "ui/controls.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "support/ui_driver.h"
#include "ui/pointer_events.h"

namespace qinglan {
namespace {

TEST(Controls, MadeWithTheirNamesAndPlaces) {
  QWidget window;
  makeButton(&window, "按钮_登录", "登录", {10, 10, 80, 30});
  makeScrollBar(&window, "滚动条_协议显示", Qt::Vertical, {0, 0, 12, 100});
  makeCheckBox(&window, "选择框_协议", "同意", {0, 0, 80, 20});
  auto* button = window.findChild<QPushButton*>("按钮_登录");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->geometry(), QRect(10, 10, 80, 30));
  auto* bar = window.findChild<QScrollBar*>("滚动条_协议显示");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 100);
}

TEST(EditBoxControl, HintTextIsEmptyAndFocusClearsIt) {
  QWidget window;
  auto* box = makeEditBox(&window, "编辑框_对方道号", {0, 0, 200, 30});
  auto* other = makeEditBox(&window, "编辑框_其他", {0, 40, 200, 30});
  window.show();
  other->setFocus();
  box->setHint("请输入对方道号");
  EXPECT_EQ(box->text(), "请输入对方道号");
  EXPECT_TRUE(box->holdsHint());
  EXPECT_EQ(box->value(), "");

  box->setFocus();
  test::processEvents();
  EXPECT_EQ(box->text(), "");
  test::typeText(box, "青云子");
  EXPECT_EQ(box->value(), "青云子");
}

TEST(EditBoxControl, AKeptHintIsSelectedOnFocusAndTypingReplacesIt) {
  QWidget window;
  auto* box = makeEditBox(&window, "编辑框_道号_改名", {0, 0, 200, 30});
  auto* other = makeEditBox(&window, "编辑框_其他", {0, 40, 200, 30});
  window.show();
  other->setFocus();
  box->setHint("请输入您要修改的道号");
  box->setHintKeptOnFocus(true);
  box->setFocus();
  EXPECT_TRUE(test::waitFor([&] { return box->selectedText() == "请输入您要修改的道号"; }));
  EXPECT_EQ(box->text(), "请输入您要修改的道号");
  test::typeText(box, "紫霞");
  EXPECT_EQ(box->text(), "紫霞");
  EXPECT_FALSE(box->holdsHint());
}

TEST(EditBoxControl, PasswordModeAndCaretToEnd) {
  QWidget window;
  auto* box = makeEditBox(&window, "编辑框_密码", {0, 0, 200, 30});
  box->setPasswordMode(true);
  EXPECT_EQ(box->echoMode(), QLineEdit::Password);
  box->setText("口令abc");
  box->setCursorPosition(0);
  box->caretToEnd();
  EXPECT_EQ(box->cursorPosition(), 5);
}

TEST(IconListControl, CellsUnderThePointerAndClicks) {
  QWidget window;
  auto* list = makeIconList(&window, "超级列表框_背包", {0, 0, 200, 200}, {50, 50});
  window.show();
  for (int i = 0; i < 6; ++i) list->addCell({QImage(), QString::number(i + 1), 100 + i});
  test::processEvents();
  EXPECT_EQ(list->cellCount(), 6);
  EXPECT_EQ(list->cell(4).slot, 104);

  QWidget* viewport = list->viewport();
  const int second = list->cellAt({75, 25});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(list->cellAt({75, 190}), -1);

  QSignalSpy entered(list, &IconList::cellEntered);
  QSignalSpy left(list, &IconList::cellLeft);
  QSignalSpy rightClicked(list, &IconList::cellRightClicked);
  QSignalSpy clicked(list, &IconList::cellClicked);
  QTest::mouseMove(viewport, {25, 25});
  QTest::mouseMove(viewport, {75, 25});
  EXPECT_EQ(list->hoveredCell(), 1);
  ASSERT_EQ(entered.count(), 2);
  EXPECT_EQ(entered.at(1).at(0).toInt(), 1);
  ASSERT_EQ(left.count(), 1);
  EXPECT_EQ(left.at(0).at(0).toInt(), 0);

  test::rightClick(viewport, {75, 25});
  ASSERT_EQ(rightClicked.count(), 1);
  EXPECT_EQ(rightClicked.at(0).at(0).toInt(), 1);
  test::click(viewport, {125, 25});
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);

  list->clearCells();
  EXPECT_EQ(list->cellCount(), 0);
}

TEST(RowListControl, RowHeightsFollowTheLines) {
  EXPECT_EQ(rowHeightFor({"一行"}), 34);
  EXPECT_EQ(rowHeightFor({"时间", "第一行\r\n第二行\r\n第三行"}), 102);
  EXPECT_EQ(rowHeightFor({}), 34);

  QWidget window;
  auto* list = makeRowList(&window, "超级列表框_修行消息", {0, 0, 400, 200});
  list->setColumns({{"时间", 80}, {"内容", 300}});
  list->insertRow({"12:00:01", "甲"});
  list->insertRow({"12:00:02", "乙\n乙"});
  list->insertRow({"12:00:00", "最早"}, 0);
  EXPECT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->text(0, 1), "最早");
  EXPECT_EQ(list->rowHeight(2), 68);
  EXPECT_EQ(list->rowHeight(0), 34);

  list->removeFirstRow();
  EXPECT_EQ(list->rowCount(), 2);
  EXPECT_EQ(list->text(0, 1), "甲");
  EXPECT_EQ(list->rowHeight(1), 68);  // heights move up with their rows
  EXPECT_EQ(list->text(5, 0), "");
}

TEST(RowListControl, ScrollsTheLastRowIntoView) {
  QWidget window;
  auto* list = makeRowList(&window, "超级列表框_杂项消息", {0, 0, 300, 120});
  window.show();
  for (int i = 0; i < 50; ++i) list->insertRow({QString::number(i)});
  list->scrollToRow(-1);
  test::processEvents();
  const QRect last = list->visualRect(list->model()->index(49, 0));
  EXPECT_TRUE(list->viewport()->rect().contains(last)) << last.y();
}

TEST(PointerEventsWatcher, RightClickEnterAndLeave) {
  QWidget window;
  auto* button = makeButton(&window, "按钮_物品", "物品", {0, 0, 80, 30});
  window.show();
  auto* events = PointerEvents::of(button);
  EXPECT_EQ(PointerEvents::of(button), events);
  QSignalSpy right(events, &PointerEvents::rightClicked);
  QSignalSpy entered(events, &PointerEvents::entered);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(button, &enter);
  test::rightClick(button);
  EXPECT_EQ(right.count(), 1);
  EXPECT_EQ(entered.count(), 1);
}

}  // namespace
}  // namespace qinglan
