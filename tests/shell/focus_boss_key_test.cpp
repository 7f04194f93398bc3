#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "shell/boss_key.h"
#include "support/ui_driver.h"

namespace qinglan {
namespace {

// The boss key without a desktop grab: its own press goes to the client's
// hide, and the window with the focus never sees it; other keys, or the key
// with a modifier, pass through.
TEST(FocusBossKey, TakesItsKeyAndLeavesTheOthers) {
  int pressed = 0;
  FocusBossKey key(112, [&] { ++pressed; });  // F1
  QLineEdit typing;
  typing.show();
  typing.setFocus();
  QTest::keyClick(&typing, Qt::Key_F1);
  EXPECT_EQ(pressed, 1);
  QTest::keyClick(&typing, Qt::Key_F1, Qt::ControlModifier);
  QTest::keyClick(&typing, Qt::Key_F2);
  QTest::keyClick(&typing, Qt::Key_A);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(typing.text(), "a");
}

}  // namespace
}  // namespace qinglan
