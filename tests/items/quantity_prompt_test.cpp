// The quantity prompt on screen: opened over its owner, captioned with its
// mode, sending what was typed, refusing below 1, and going with its owner.

#include "items/quantity_prompt.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "account/window_bench.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"

namespace qinglan {
namespace {

// A window that asks for a quantity, standing in for the bag or the shop.
class Owner : public Form {
 public:
  explicit Owner(test::WindowBench& bench) : Form(QStringLiteral("背包"), WindowId::Bag, &bench.host, &bench.windows) {
    setGeometry(122, 157, 400, 300);
    show();
  }
};

class Prompt : public ::testing::Test {
 protected:
  Prompt() {
    state.bagSlot = "4";
    bench.sentSinceLastLook();
  }

  QuantityPrompt* open(PromptMode mode) { return prompter.open(mode, owner); }
  template <typename T>
  T* control(const char* name) const {
    QWidget* prompt = bench.windows.find(WindowId::QuantityPrompt);
    return prompt ? prompt->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  bool promptOpen() const { return bench.windows.isOpen(WindowId::QuantityPrompt); }
  void type(const QString& text) {
    auto* edit = control<EditBox>("编辑框_数量");
    edit->setFocus();
    test::typeText(edit, text);
  }

  test::WindowBench bench;
  QuantityPromptState state;
  QuantityPrompter prompter{bench.windows, state, bench.sender, bench.boxes, [this] { return &bench.host; }};
  Owner* owner = new Owner(bench);
};

TEST_F(Prompt, OpensOverItsOwnerModalToTheClient) {
  QuantityPrompt* prompt = open(PromptMode::Sell);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->windowTitle(), "提示框");
  EXPECT_EQ(prompt->size(), QSize(198, 106));
  EXPECT_TRUE(prompt->isWindow());
  EXPECT_EQ(prompt->windowModality(), Qt::WindowModal);
  EXPECT_LE((prompt->geometry().center() - owner->mapToGlobal(owner->rect().center())).manhattanLength(), 2);
  EXPECT_EQ(control<QLabel>("标签_内容4")->text(), "数量：");
  EXPECT_EQ(control<QPushButton>("按钮_取消")->text(), "取消");
  EXPECT_EQ(state.mode, PromptMode::Sell);
}

TEST_F(Prompt, OpensWithOneSelectedInTheFocusedBox) {
  open(PromptMode::Sell);
  auto* edit = control<EditBox>("编辑框_数量");
  EXPECT_EQ(edit->text(), "1");
  EXPECT_EQ(edit->selectedText(), "1");
  EXPECT_TRUE(test::waitFor([&] { return edit->hasFocus(); }));
  test::typeText(edit, "3");
  EXPECT_EQ(edit->text(), "3") << "typing replaces the default";
}

TEST_F(Prompt, TheConfirmButtonIsCaptionedWithTheMode) {
  for (PromptMode mode : {PromptMode::Use, PromptMode::Sell, PromptMode::Open, PromptMode::Buy, PromptMode::Mastery,
                          PromptMode::Proficiency}) {
    open(mode);
    EXPECT_EQ(control<QPushButton>("按钮_使用_出售")->text().toStdString(), promptModeWord(mode));
  }
  // One prompt at a time: each opening replaced the last.
  test::processEvents();
  EXPECT_EQ(bench.host.findChildren<QuantityPrompt*>().size(), 1);
}

TEST_F(Prompt, WithoutAModeItClosesAtOnce) {
  EXPECT_EQ(open(PromptMode::None), nullptr);
  EXPECT_FALSE(promptOpen());
}

TEST_F(Prompt, ConfirmSendsTheTextExactlyAsTypedAndCloses) {
  struct Case {
    PromptMode mode;
    const char* typed;
    std::string sent;
  };
  const Case cases[] = {
      {PromptMode::Sell, "3abc", bench.expected("物品_使用出售", {"出售", "4", "3abc"})},
      {PromptMode::Open, "２", ""},  // a full-width digit is not a number
      {PromptMode::Use, "12", bench.expected("物品_使用出售", {"使用", "4", "12"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    state.bagSlot = "4";
    open(c.mode);
    type(QString::fromUtf8(c.typed));
    test::click(control<QPushButton>("按钮_使用_出售"));
    EXPECT_FALSE(promptOpen());
    const auto sent = bench.sentSinceLastLook();
    if (c.sent.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_EQ(sent, std::vector{c.sent});
      EXPECT_EQ(state.bagSlot, "0");
    }
  }
}

TEST_F(Prompt, ReturnConfirmsToo) {
  open(PromptMode::Sell);
  type("2");
  test::pressKey(control<EditBox>("编辑框_数量"), Qt::Key_Return);
  EXPECT_FALSE(promptOpen());
  EXPECT_EQ(bench.sentSinceLastLook(), std::vector{bench.expected("物品_使用出售", {"出售", "4", "2"})});
}

TEST_F(Prompt, BelowOneShowsTheErrorSendsNothingAndCloses) {
  for (const char* typed : {"0", "", "-3", "abc"}) {
    SCOPED_TRACE(typed);
    open(PromptMode::Use);
    control<EditBox>("编辑框_数量")->clear();  // the default deleted
    type(QString::fromUtf8(typed));
    const std::size_t asked = bench.dialogs.asked().size();
    test::click(control<QPushButton>("按钮_使用_出售"));
    ASSERT_EQ(bench.dialogs.asked().size(), asked + 1);
    const auto& box = bench.dialogs.asked().back();
    EXPECT_EQ(box.title, "错误");
    EXPECT_EQ(box.text, "数量不能为小于1");
    EXPECT_EQ(box.options, QStringList{"确认"});
    EXPECT_FALSE(promptOpen());
    EXPECT_TRUE(bench.sentSinceLastLook().empty());
    EXPECT_EQ(state.bagSlot, "4");
  }
}

TEST_F(Prompt, MasteryAboveTheInsightIsRefused) {
  state.insight = "5";
  state.masteryAttribute = "道法";
  open(PromptMode::Mastery);
  type("6");
  test::click(control<QPushButton>("按钮_使用_出售"));
  ASSERT_FALSE(bench.dialogs.asked().empty());
  EXPECT_EQ(bench.dialogs.asked().back().title, "专精");
  EXPECT_EQ(bench.dialogs.asked().back().text, "您感悟不足，无法增加专精属性。");
  EXPECT_FALSE(promptOpen());
  EXPECT_TRUE(bench.sentSinceLastLook().empty());

  open(PromptMode::Mastery);
  type("5");
  test::click(control<QPushButton>("按钮_使用_出售"));
  EXPECT_EQ(bench.sentSinceLastLook(), std::vector{bench.expected("专精", {"道法", "5"})});
}

TEST_F(Prompt, CancelAndEscapeCloseWithoutSending) {
  open(PromptMode::Sell);
  type("2");
  test::click(control<QPushButton>("按钮_取消"));
  EXPECT_FALSE(promptOpen());
  open(PromptMode::Sell);
  type("2");
  test::pressKey(control<EditBox>("编辑框_数量"), Qt::Key_Escape);
  EXPECT_FALSE(promptOpen());
  EXPECT_TRUE(bench.sentSinceLastLook().empty());
  EXPECT_EQ(state.bagSlot, "4");
}

TEST_F(Prompt, GoesWithItsOwnerAndNeverSendsForAClosedOne) {
  QPointer<QuantityPrompt> prompt = open(PromptMode::Sell);
  type("2");
  owner->close();
  EXPECT_FALSE(promptOpen());
  // A confirm that still reaches it (queued before the close) sends nothing,
  // and a closed owner gets no new prompt.
  prompt->confirm();
  EXPECT_EQ(prompter.open(PromptMode::Sell, owner), nullptr);
  EXPECT_TRUE(bench.sentSinceLastLook().empty());
  EXPECT_TRUE(test::waitFor([&] { return prompt.isNull(); }));
}

TEST_F(Prompt, WithoutAnOwnerItSitsOverTheClient) {
  QuantityPrompt* prompt = prompter.open(PromptMode::Buy, nullptr);
  ASSERT_NE(prompt, nullptr);
  EXPECT_LE((prompt->geometry().center() - bench.host.mapToGlobal(bench.host.rect().center())).manhattanLength(), 2);
  state.shopItemId = "10002";
  type("3");
  test::click(control<QPushButton>("按钮_使用_出售"));
  EXPECT_EQ(bench.sentSinceLastLook(), std::vector{bench.expected("物品_购买", {"10002", "3"})});
}

}  // namespace
}  // namespace qinglan
