#include "ui/accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "support/ui_driver.h"
#include "ui/controls.h"
#include "ui/icon_list.h"
#include "ui/image_button.h"
#include "ui/picture_box.h"

namespace qinglan {
namespace {

class Accessibility : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { installKitAccessibility(); }

  static QAccessibleInterface* of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
  static void press(QAccessibleInterface* node) {
    ASSERT_NE(node->actionInterface(), nullptr);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  }
};

TEST_F(Accessibility, ControlNamesSayWhatAPlayerWould) {
  const struct {
    const char* objectName;
    const char* spoken;
  } cases[] = {{"超级按钮_包裹", "包裹"},
               {"按钮_大退", "大退"},
               {"图片框_钱万宝", "钱万宝"},
               {"编辑框_对方道号", "对方道号"},
               {"标签_头像_道号", "道号"},
               {"青岚录", "青岚录"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(spokenName(QString::fromUtf8(c.objectName)), QString::fromUtf8(c.spoken));
}

TEST_F(Accessibility, PictureButtonsAreButtonsNamedByCaptionOrControlName) {
  QWidget window;
  ImageButton* bare = makeImageButton(&window, "超级按钮_包裹", {0, 0, 60, 60});
  ImageButton* captioned = makeImageButton(&window, "按钮_队员1", {0, 70, 60, 60}, {}, "云中鹤");
  ImageButton* named = makeImageButton(&window, "按钮_关闭", {0, 140, 20, 20});
  named->setAccessibleName("关闭设置");

  EXPECT_EQ(of(bare)->role(), QAccessible::Button);
  EXPECT_EQ(of(bare)->text(QAccessible::Name), "包裹");
  EXPECT_EQ(of(captioned)->text(QAccessible::Name), "云中鹤");
  EXPECT_EQ(of(named)->text(QAccessible::Name), "关闭设置");

  QSignalSpy clicks(bare, &QAbstractButton::clicked);
  press(of(bare));
  EXPECT_EQ(clicks.count(), 1);
  bare->setEnabled(false);
  press(of(bare));
  EXPECT_EQ(clicks.count(), 1) << "a disabled button is not pressed";
}

TEST_F(Accessibility, APictureThatAnswersClicksIsAButtonTheKeyboardCanPress) {
  QWidget window;
  PictureBox* decoration = makePictureBox(&window, "图片框_背景", {0, 0, 50, 50});
  PictureBox* door = makePictureBox(&window, "图片框_钱万宝", {60, 0, 50, 50});
  int visits = 0;
  QObject::connect(door, &PictureBox::clicked, [&] { ++visits; });

  EXPECT_EQ(of(decoration)->role(), QAccessible::Graphic);
  EXPECT_EQ(decoration->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(of(door)->role(), QAccessible::Button);
  EXPECT_EQ(of(door)->text(QAccessible::Name), "钱万宝");

  press(of(door));
  EXPECT_EQ(visits, 1);
  window.show();
  door->setFocus();
  QTest::keyClick(door, Qt::Key_Space);
  QTest::keyClick(door, Qt::Key_Return);
  QTest::keyClick(door, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(visits, 3) << "Space and Return press it, Ctrl+Space does not";
}

TEST_F(Accessibility, GridCellsSpeakTheItemAndTheKeyboardWorksThem) {
  QWidget window;
  IconList* grid = makeIconList(&window, "图标列表框_背包", {0, 0, 200, 200}, {50, 50});
  grid->addCell({QImage(), "3", 11, "回春丹"});
  grid->addCell({QImage(), "", 12, "青锋剑"});
  grid->addCell({QImage(), "9", 13});
  window.show();
  grid->setFocus();
  test::processEvents();

  QAccessibleInterface* list = of(grid);
  EXPECT_EQ(list->text(QAccessible::Name), "背包");
  QStringList cells;
  for (int i = 0; i < list->childCount(); ++i)
    if (list->child(i)->role() == QAccessible::ListItem) cells << list->child(i)->text(QAccessible::Name);
  EXPECT_EQ(cells, (QStringList{"回春丹 3", "青锋剑", "9"}));

  QSignalSpy entered(grid, &IconList::cellEntered);
  QSignalSpy clicked(grid, &IconList::cellClicked);
  QSignalSpy menu(grid, &IconList::cellRightClicked);
  grid->setCurrentIndex(grid->model()->index(0, 0));
  QTest::keyClick(grid, Qt::Key_Right);
  ASSERT_EQ(grid->currentIndex().row(), 1);
  ASSERT_FALSE(entered.isEmpty());
  EXPECT_EQ(entered.last().at(0).toInt(), 1) << "the cell reached by the keyboard shows its tooltip";
  QTest::keyClick(grid, Qt::Key_Space);
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.last().at(0).toInt(), 1);
  QTest::keyClick(grid, Qt::Key_Menu);
  QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_EQ(menu.count(), 2);
  EXPECT_EQ(menu.at(0).at(0).toInt(), 1);
  const QPoint at = menu.at(0).at(1).toPoint();
  EXPECT_TRUE(QRect(grid->viewport()->mapToGlobal(grid->visualRect(grid->currentIndex()).topLeft()),
                    grid->visualRect(grid->currentIndex()).size())
                  .contains(at))
      << "the menu opens at the cell";
  QTest::keyClick(grid, Qt::Key_F10);
  EXPECT_EQ(menu.count(), 2) << "F10 alone is not the menu key";
}

TEST_F(Accessibility, TheWalkFindsOnlyControlsWithoutAName) {
  QWidget window;
  window.setObjectName("窗口");
  makeButton(&window, "按钮_确定", "确定", {0, 0, 80, 30});
  makeEditBox(&window, "编辑框_账号", {0, 40, 120, 30});
  makeImageButton(&window, "超级按钮_设置", {0, 80, 30, 30});
  makeIconList(&window, "图标列表框_背包", {0, 120, 100, 100});
  auto* bare = new QLineEdit(&window);
  bare->setObjectName("裸输入框");
  auto* hidden = new QLineEdit(&window);
  hidden->setObjectName("藏起来的");
  hidden->hide();
  window.show();
  test::processEvents();

  const QStringList unnamed = unnamedControls(window);
  ASSERT_EQ(unnamed.size(), 1) << unnamed.join(", ").toStdString();
  EXPECT_TRUE(unnamed.front().startsWith("裸输入框"));
}

TEST_F(Accessibility, KeysPressTheButtonAndShowInWhatIsRead) {
  QWidget window;
  ImageButton* bag = makeImageButton(&window, "超级按钮_包裹", {0, 0, 60, 60}, {}, "包裹");
  ImageButton* settings = makeImageButton(&window, "超级按钮_设置", {0, 70, 30, 30});
  setKeys(*bag, QKeySequence(Qt::ALT | Qt::Key_1));
  setKeys(*settings, QKeySequence(Qt::ALT | Qt::Key_0));
  EXPECT_EQ(bag->toolTip(), "包裹（Alt+1）");
  EXPECT_EQ(settings->toolTip(), "设置（Alt+0）") << "a picture without a caption is named by its control";
  EXPECT_EQ(of(bag)->text(QAccessible::Description), "包裹（Alt+1）") << "the keys are read once";
  EXPECT_EQ(of(bag)->text(QAccessible::Accelerator), "Alt+1");

  QSignalSpy clicks(bag, &QAbstractButton::clicked);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keySequence(&window, QKeySequence(Qt::ALT | Qt::Key_1));
  EXPECT_TRUE(test::waitFor([&] { return clicks.count() == 1; })) << "a shortcut's click comes a moment later";
}

}  // namespace
}  // namespace qinglan
