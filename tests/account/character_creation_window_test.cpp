#include "account/character_creation_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QPushButton>
#include <filesystem>

#include "account/window_bench.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/picture_box.h"

namespace qinglan {
namespace {

using Asked = test::ScriptedDialogs::Asked;

class CreationWindow : public ::testing::Test {
 protected:
  CreationWindow() {
    window = new CharacterCreationWindow(&bench.host, &bench.windows, bench.resources, bench.sender, bench.boxes,
                                         [this] { ++created; });
    window->show();
    nameBox = window->findChild<EditBox*>("编辑框_道号");
    button = window->findChild<QPushButton*>("按钮_开启仙途");
  }

  // The player clicks into the name box (the hint goes) and types.
  void typeName(const QString& name) {
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(nameBox, &focusIn);
    test::typeText(nameBox, name);
  }
  void tick(const char* box) { test::click(window->findChild<QCheckBox*>(box), {7, 14}); }
  void start() { test::click(button); }

  test::WindowBench bench;
  CharacterCreationWindow* window;
  EditBox* nameBox;
  QPushButton* button;
  int created = 0;
};

TEST_F(CreationWindow, OpensWithTheHintAndNeitherGender) {
  EXPECT_EQ(window->objectName(), "新建角色");
  EXPECT_EQ(window->size(), QSize(1024, 768));
  EXPECT_EQ(window->pos(), QPoint(0, 0));
  EXPECT_TRUE(bench.windows.isOpen(WindowId::CharacterCreation));
  for (const char* name : {"图片框_立绘", "分组框_登录注册", "标签EX1", "标签_道号"})
    EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(nameBox->text(), "请输入您的道号");
  EXPECT_FALSE(window->findChild<QCheckBox*>("选择框_男修")->isChecked());
  EXPECT_FALSE(window->findChild<QCheckBox*>("选择框_女修")->isChecked());
  typeName({});
  EXPECT_EQ(nameBox->text(), "");
}

TEST_F(CreationWindow, ThePortraitShowsTheTickedGender) {
  // A man's and a woman's portrait told apart by colour.
  const std::filesystem::path folder = bench.run.path() / "资源" / "立绘";
  std::filesystem::create_directories(folder);
  for (const auto& [file, colour] : {std::pair{"男_立绘.png", Qt::blue}, std::pair{"女_立绘.png", Qt::red}}) {
    QImage picture(24, 44, QImage::Format_ARGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString((folder / file).string())));
  }
  auto* portrait = window->findChild<PictureBox*>("图片框_立绘");
  ASSERT_NE(portrait, nullptr);
  auto shown = [portrait] { return portrait->picture().pixelColor(2, 2); };
  tick("选择框_男修");
  EXPECT_EQ(shown(), QColor(Qt::blue));
  tick("选择框_女修");
  EXPECT_EQ(shown(), QColor(Qt::red));
  tick("选择框_女修");  // unticking the woman ticks the man
  EXPECT_EQ(shown(), QColor(Qt::blue));
}

TEST_F(CreationWindow, RefusedNamesSendNothing) {
  struct Case {
    const char* what;
    std::optional<QString> typed;  // nothing: the hint stays in the box
  };
  const Case cases[] = {
      {"empty", QString()}, {"the hint", std::nullopt}, {"holding 道号", "我的道号"},
      {"a space", "张 三"}, {"an underscore", "张_三"},
  };
  for (const Case& c : cases) {
    nameBox->clear();
    nameBox->setHint(nameBox->hint());
    if (c.typed) typeName(*c.typed);
    const std::size_t before = bench.dialogs.asked().size();
    start();
    ASSERT_EQ(bench.dialogs.asked().size(), before + 1) << c.what;
    const Asked& asked = bench.dialogs.asked().back();
    EXPECT_EQ(asked.kind, Asked::Kind::MessageBox) << c.what;
    EXPECT_EQ(asked.title, "创建角色提示") << c.what;
    EXPECT_EQ(asked.text, "请输入正确的道号") << c.what;
    EXPECT_EQ(asked.options, QStringList{"确认"}) << c.what;
    EXPECT_TRUE(button->isVisible()) << c.what;
  }
  EXPECT_TRUE(bench.sentSinceLastLook().empty());
}

TEST(CreationGender, ConfirmedNameIsSentWithTheGender) {
  struct Case {
    const char* what;
    std::vector<const char*> clicks;
    const char* gender;
  };
  const Case cases[] = {
      {"no box ticked", {}, "女"},
      {"male", {"选择框_男修"}, "男"},
      {"male, then female", {"选择框_男修", "选择框_女修"}, "女"},
      {"male twice", {"选择框_男修", "选择框_男修"}, "女"},
  };
  for (const Case& c : cases) {
    test::WindowBench bench;
    CharacterCreationWindow window(&bench.host, &bench.windows, bench.resources, bench.sender, bench.boxes, {});
    window.show();
    for (const char* box : c.clicks) test::click(window.findChild<QCheckBox*>(box), {7, 14});
    auto* male = window.findChild<QCheckBox*>("选择框_男修");
    auto* female = window.findChild<QCheckBox*>("选择框_女修");
    const bool toMale = std::string_view(c.gender) == "男";
    EXPECT_EQ(male->isChecked(), toMale) << c.what;
    EXPECT_EQ(female->isChecked(), !toMale && !c.clicks.empty()) << c.what;
    auto* box = window.findChild<EditBox*>("编辑框_道号");
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &focusIn);
    test::typeText(box, "青云子123");
    bench.dialogs.answerSystem(SystemAnswer::Yes);
    test::click(window.findChild<QPushButton*>("按钮_开启仙途"));

    ASSERT_EQ(bench.dialogs.asked().size(), 1u) << c.what;
    const Asked& asked = bench.dialogs.asked()[0];
    EXPECT_EQ(asked.kind, Asked::Kind::SystemMessage);
    EXPECT_EQ(asked.title, "信息：");
    EXPECT_EQ(asked.text, QString("当前道号：青云子123\n当前选择为%1修，是否开启修仙之路？").arg(c.gender)) << c.what;
    EXPECT_EQ(asked.buttons, SystemButtons::YesNo);
    EXPECT_EQ(bench.sentSinceLastLook(), std::vector{bench.expected("新建角色", {c.gender, "青云子123"})}) << c.what;
    EXPECT_FALSE(window.findChild<QPushButton*>("按钮_开启仙途")->isVisible()) << c.what;
  }
}

TEST_F(CreationWindow, AnsweringNoSendsNothing) {
  typeName("青云子");
  bench.dialogs.answerSystem(SystemAnswer::No);
  start();
  ASSERT_EQ(bench.dialogs.asked().size(), 1u);
  EXPECT_TRUE(bench.sentSinceLastLook().empty());
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(nameBox->text(), "青云子");
}

TEST_F(CreationWindow, CreatedClosesTheWindowThenMovesOn) {
  typeName("青云子");
  bench.dialogs.answerSystem(SystemAnswer::Yes);
  start();
  ASSERT_FALSE(button->isVisible());
  QPointer<CharacterCreationWindow> watched(window);
  window->answer("角色创建成功");
  EXPECT_FALSE(bench.windows.isOpen(WindowId::CharacterCreation));
  EXPECT_EQ(created, 1);
  test::processEvents();
  EXPECT_TRUE(watched.isNull());
}

TEST_F(CreationWindow, RefusalShowsTheButtonAndTheReason) {
  typeName("青云子");
  bench.dialogs.answerSystem(SystemAnswer::Yes);
  start();
  window->answer("该道号已被其他道友使用，请换一个。");
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(bench.windows.isOpen(WindowId::CharacterCreation));
  EXPECT_EQ(created, 0);
  const Asked& asked = bench.dialogs.asked().back();
  EXPECT_EQ(asked.kind, Asked::Kind::MessageBox);
  EXPECT_EQ(asked.title, "创建角色提示");
  EXPECT_EQ(asked.text, "该道号已被其他道友使用，请换一个。");
  EXPECT_EQ(nameBox->text(), "青云子");  // the player may change it and try again
}

}  // namespace
}  // namespace qinglan
