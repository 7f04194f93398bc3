#include "ui/form.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include "support/ui_driver.h"
#include "ui/tooltip_window.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

class RefusingForm : public Form {
 public:
  using Form::Form;
  bool allowClose = false;
  int escapes = 0;

 protected:
  bool mayClose() override { return allowClose; }
  void escapePressed() override { ++escapes; }
};

TEST(FormWindow, NamedByTitleAndOpenUntilClosed) {
  WindowRegistry windows;
  QWidget client;
  client.resize(1024, 768);
  QPointer<Form> login = new Form("登陆注册", WindowId::Login, &client, &windows);
  EXPECT_EQ(login->objectName(), "登陆注册");
  EXPECT_EQ(login->windowTitle(), "登陆注册");
  EXPECT_TRUE(windows.isOpen(WindowId::Login));
  int closings = 0;
  QObject::connect(login, &Form::closing, [&] { ++closings; });

  EXPECT_TRUE(windows.close(WindowId::Login));
  EXPECT_FALSE(windows.isOpen(WindowId::Login));
  EXPECT_EQ(closings, 1);
  test::processEvents();
  EXPECT_TRUE(login.isNull());  // deleted once closed
}

TEST(FormWindow, ARefusingWindowStaysOpen) {
  WindowRegistry windows;
  QWidget client;
  auto* screen = new RefusingForm("游戏界面", WindowId::GameScreen, &client, &windows);
  EXPECT_FALSE(windows.close(WindowId::GameScreen));
  EXPECT_TRUE(windows.isOpen(WindowId::GameScreen));
  screen->allowClose = true;
  EXPECT_TRUE(windows.close(WindowId::GameScreen));
  EXPECT_FALSE(windows.isOpen(WindowId::GameScreen));
}

TEST(FormWindow, EscapeReachesTheWindow) {
  QWidget client;
  auto* form = new RefusingForm("背包", WindowId::Bag, &client, nullptr);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(form, &esc);
  EXPECT_EQ(form->escapes, 1);
}

TEST(FormWindow, OwnedWindowsSitOnTheClientAndGoWithTheirOwner) {
  WindowRegistry windows;
  auto* client = new QWidget;
  client->move(200, 100);
  auto* screen = new Form("游戏界面", WindowId::GameScreen, client, &windows);
  auto* bag = new Form("背包", WindowId::Bag, screen, &windows);
  bag->placeOnClient({122, 157});
  EXPECT_EQ(bag->pos(), QPoint(122, 157));
  EXPECT_FALSE(bag->isWindow());
  delete client;  // closing the owner takes its windows along
  EXPECT_FALSE(windows.isOpen(WindowId::GameScreen));
  EXPECT_FALSE(windows.isOpen(WindowId::Bag));
}

TEST(TooltipWindowLayout, SizesAndLabel) {
  WindowRegistry windows;
  TooltipWindow tip(&windows);
  EXPECT_EQ(tip.objectName(), "提示框");
  EXPECT_TRUE(tip.isWindow());
  EXPECT_EQ(tip.size(), QSize(194, 250));
  auto* label = tip.findChild<QLabel*>("标签_提示内容");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->geometry(), QRect(10, 8, 174, 232));
  tip.setText("玄铁剑\n攻击+10");
  EXPECT_EQ(label->text(), "玄铁剑\n攻击+10");
  EXPECT_TRUE(windows.isOpen(WindowId::Tooltip));
}

}  // namespace
}  // namespace qinglan
