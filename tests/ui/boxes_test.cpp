#include "ui/boxes.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <functional>

#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/form.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

using test::ScriptedDialogs;

// One question of each kind, answered "yes" by the script; true when the
// answer that came back was that yes.
struct Kind {
  const char* name;
  std::function<void(ScriptedDialogs&)> scriptYes;
  std::function<bool(const Boxes&, const QWidget*)> askedYes;
};

const Kind kKinds[] = {
    {"InfoBox", [](ScriptedDialogs& d) { d.answerMessageBox(0); },
     [](const Boxes& b, const QWidget* w) { return b.infoBox(w, "卸下法宝", "确认？", "确定&&取消") == 0; }},
    {"system box", [](ScriptedDialogs& d) { d.answerSystem(SystemAnswer::Yes); },
     [](const Boxes& b, const QWidget* w) {
       return b.systemBox(w, "确认？", "信息：", SystemIcon::None, SystemButtons::YesNo) == SystemAnswer::Yes;
     }},
    {"menu", [](ScriptedDialogs& d) { d.answerMenu(1); },
     [](const Boxes& b, const QWidget* w) {
       return b.popupMenu(w, {"使用", "出售"}, {}) == 1;
     }},
    {"prompt", [](ScriptedDialogs& d) { d.answerPrompt(QString("3")); },
     [](const Boxes& b, const QWidget* w) { return b.prompt(w, "提示框", "数量", "") == QString("3"); }},
};

class BoxesTest : public ::testing::Test {
 protected:
  BoxesTest() { host_.resize(400, 300); }
  // A window with one control, as the question's asker.
  QWidget* openWindow() {
    auto* form = new Form("背包", WindowId::Bag, &host_, &windows_);
    window_ = form;
    return new QPushButton("物品", form);
  }

  QWidget host_;
  WindowRegistry windows_;
  ScriptedDialogs dialogs_;
  Boxes boxes_{dialogs_, windows_, [] { return InfoBoxState{}; }};
  QPointer<Form> window_;
};

TEST_F(BoxesTest, AnOpenWindowGetsItsAnswer) {
  for (const Kind& kind : kKinds) {
    QWidget* control = openWindow();
    kind.scriptYes(dialogs_);
    EXPECT_TRUE(kind.askedYes(boxes_, control)) << kind.name;
    kind.scriptYes(dialogs_);
    EXPECT_TRUE(kind.askedYes(boxes_, nullptr)) << kind.name << ": no asker";
    delete window_;
  }
}

TEST_F(BoxesTest, AWindowClosedDuringItsBoxIsRefusedAndOutlivesTheBox) {
  for (const Kind& kind : kKinds) {
    QWidget* control = openWindow();
    QPointer<QWidget> watched = control;
    dialogs_.whileBoxOpen([&] {
      window_->close();
      test::processEvents();  // as the box's own event loop would
      EXPECT_TRUE(watched) << kind.name << ": deleted while its box is open";
    });
    kind.scriptYes(dialogs_);
    EXPECT_FALSE(kind.askedYes(boxes_, control)) << kind.name;
    EXPECT_TRUE(watched) << kind.name << ": deleted before the caller's code after the box ran";
    EXPECT_FALSE(windows_.isOpen(WindowId::Bag)) << kind.name;
    dialogs_.whileBoxOpen({});
    test::processEvents();
    EXPECT_FALSE(watched) << kind.name << ": never deleted";
  }
}

TEST_F(BoxesTest, AClosedWindowAsksNothing) {
  QWidget* control = openWindow();
  window_->close();
  for (const Kind& kind : kKinds) {
    kind.scriptYes(dialogs_);
    EXPECT_FALSE(kind.askedYes(boxes_, control)) << kind.name;
  }
  EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(BoxesTest, DeletionWaitsForTheOutermostBox) {
  QWidget* control = openWindow();
  QPointer<Form> watched = window_;
  bool innerAsked = false;
  dialogs_.whileBoxOpen([&] {
    if (innerAsked) {
      window_->close();
      return;
    }
    innerAsked = true;
    // A handler's own box inside the player's box.
    EXPECT_EQ(boxes_.infoBox(nullptr, "提示", "内"), 0);
    test::processEvents();
    EXPECT_TRUE(watched) << "deleted when the inner box returned";
  });
  EXPECT_EQ(boxes_.infoBox(control, "提示", "外", "确定&&取消"), kInfoBoxSuppressed);
  EXPECT_TRUE(watched);
  EXPECT_EQ(windows_.heldWindows(), 0u);
  test::processEvents();
  EXPECT_FALSE(watched);
}

TEST_F(BoxesTest, ClosingOutsideABoxDeletesAtTheNextPass) {
  openWindow();
  QPointer<Form> watched = window_;
  window_->close();
  EXPECT_TRUE(watched->isClosed());
  EXPECT_TRUE(test::waitFor([&] { return watched.isNull(); }));
}

}  // namespace
}  // namespace qinglan
