#include "shell/settings_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include "startup/settings.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/boxes.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

class SettingsWindowFixture : public ::testing::Test {
 protected:
  SettingsWindowFixture() : settings_(Settings::inRunDirectory(dir_.path().toStdString())) {
    owner_.resize(1024, 768);
    owner_.show();
  }
  ~SettingsWindowFixture() override { delete window_; }

  void open() {
    window_ = new SettingsWindow(
        &owner_, &windows_, settings_, memory_, boxes_, [this](bool running) { cloudCalls_.push_back(running); },
        trayAvailable_, bossKeyEverywhere_);
    window_->show();
  }
  void reopen() {
    delete window_;
    open();
  }
  template <typename T>
  T* control(const char* name) {
    return window_->findChild<T*>(name);
  }
  std::string stored(const char* key) { return settings_.read("设置", key); }
  // Clicks the box itself, as a player would.
  static void tick(QCheckBox* box) { test::click(box, {7, box->height() / 2}); }

  QTemporaryDir dir_;
  Settings settings_;
  UserSettings memory_;
  test::ScriptedDialogs dialogs_;
  WindowRegistry windows_;
  Boxes boxes_{dialogs_, windows_, [] { return InfoBoxState{}; }};
  QWidget owner_;
  QPointer<SettingsWindow> window_;
  std::vector<bool> cloudCalls_;
  bool trayAvailable_ = true;
  bool bossKeyEverywhere_ = true;
};

TEST_F(SettingsWindowFixture, ItsCloseButtonClosesIt) {
  open();
  auto* close = control<QPushButton>("按钮_关闭");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->isVisible());
  EXPECT_TRUE(window_->rect().contains(close->geometry()));
  test::click(close);
  EXPECT_TRUE(test::waitFor([&] { return !windows_.isOpen(WindowId::Settings); }));
}

TEST_F(SettingsWindowFixture, OpensWithItsControls) {
  open();
  EXPECT_EQ(window_->objectName(), "设置");
  EXPECT_EQ(window_->size(), QSize(450, 190));
  EXPECT_TRUE(windows_.isOpen(WindowId::Settings));
  EXPECT_EQ(control<QLabel>("透明标签1")->text(), "老板键：");
  EXPECT_EQ(control<QCheckBox>("选择框_启用")->text(), "启用热键");
  EXPECT_EQ(control<QCheckBox>("选择框_关闭云")->text(), "关闭动态云");
  EXPECT_EQ(control<QCheckBox>("选择框_屏蔽信息框")->text(), "最小化后后台时屏蔽所有信息弹窗");
}

// The settings say what × does: into the tray, or where the desktop has no
// tray host, the offer to quit.
TEST_F(SettingsWindowFixture, SaysWhatTheCloseButtonDoes) {
  for (bool tray : {true, false}) {
    trayAvailable_ = tray;
    reopen();
    auto* rule = control<QLabel>("标签_关闭按钮");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->text().contains("系统托盘"), true);
    EXPECT_EQ(rule->text().contains("询问是否退出"), !tray) << rule->text().toStdString();
    EXPECT_EQ(rule->text().contains("收进系统托盘"), tray) << rule->text().toStdString();
  }
}

// Where no key can be grabbed for the desktop (Wayland) a line says so, in
// full and inside the window; elsewhere there is no such line.
TEST_F(SettingsWindowFixture, SaysWhereTheBossKeyWorks) {
  for (bool everywhere : {true, false}) {
    bossKeyEverywhere_ = everywhere;
    reopen();
    auto* rule = control<QLabel>("标签_老板键范围");
    ASSERT_EQ(rule != nullptr, !everywhere);
    if (everywhere) continue;
    EXPECT_TRUE(rule->text().contains("有焦点时有效"));
    EXPECT_TRUE(window_->rect().contains(rule->geometry()));
    EXPECT_GE(rule->height(), rule->heightForWidth(rule->width())) << "the line is cut";
    EXPECT_FALSE(rule->geometry().intersects(control<QLabel>("标签_关闭按钮")->geometry()));
  }
}

TEST_F(SettingsWindowFixture, EmptyKeyNameShowsF1AndStoresIt) {
  open();
  EXPECT_EQ(control<QLineEdit>("编辑框1")->text(), "F1键");
  EXPECT_EQ(stored("老板键按键"), "F1键");
  EXPECT_FALSE(control<QCheckBox>("选择框_启用")->isChecked());
}

TEST_F(SettingsWindowFixture, OpeningReadsTheFileAndTheMemory) {
  settings_.write("设置", "老板键开关", "真");
  settings_.write("设置", "老板键按键", "F8键");
  memory_.suppressInfoBoxes = true;
  memory_.cloudsOff = false;
  settings_.write("设置", "关闭动态云", "真");  // the file is not what counts here
  open();
  EXPECT_TRUE(control<QCheckBox>("选择框_启用")->isChecked());
  EXPECT_EQ(control<QLineEdit>("编辑框1")->text(), "F8键");
  EXPECT_TRUE(control<QCheckBox>("选择框_屏蔽信息框")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("选择框_关闭云")->isChecked());
}

TEST_F(SettingsWindowFixture, PressedKeysBecomeTheirNames) {
  open();
  auto* box = control<QLineEdit>("编辑框1");
  struct Case {
    int key;
    const char* name;
  };
  for (const Case& c :
       {Case{Qt::Key_F8, "F8键"}, Case{Qt::Key_Tab, "Tab键"}, Case{Qt::Key_A, "A键"},
        Case{Qt::Key_CapsLock, "Caps Lock键"}, Case{Qt::Key_Print, ""}, Case{Qt::Key_Escape, "Esc键"}}) {
    test::pressKey(box, c.key);
    EXPECT_EQ(box->text(), c.name);
    EXPECT_EQ(stored("老板键按键"), c.name);
  }
  test::typeText(box, "剑");  // typed characters do not land in the box
  EXPECT_EQ(box->text(), "");
}

TEST_F(SettingsWindowFixture, TickingTheHotKeyAsksForARestart) {
  open();
  auto* enable = control<QCheckBox>("选择框_启用");
  tick(enable);
  EXPECT_EQ(stored("老板键开关"), "真");
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].kind, test::ScriptedDialogs::Asked::Kind::SystemMessage);
  EXPECT_EQ(dialogs_.asked()[0].text, "设置老板键后请重新启动程序。");
  EXPECT_EQ(dialogs_.asked()[0].title, "苍澜界");
  EXPECT_EQ(dialogs_.asked()[0].buttons, SystemButtons::Ok);
  tick(enable);
  EXPECT_EQ(stored("老板键开关"), "假");
  EXPECT_EQ(dialogs_.asked().size(), 1u);
}

TEST_F(SettingsWindowFixture, CloudsAndSuppressionUpdateMemoryAndFile) {
  open();
  auto* clouds = control<QCheckBox>("选择框_关闭云");
  tick(clouds);
  EXPECT_TRUE(memory_.cloudsOff);
  EXPECT_EQ(stored("关闭动态云"), "真");
  tick(clouds);
  EXPECT_FALSE(memory_.cloudsOff);
  EXPECT_EQ(stored("关闭动态云"), "假");
  EXPECT_EQ(cloudCalls_, (std::vector<bool>{false, true}));  // stopped, then running again

  tick(control<QCheckBox>("选择框_屏蔽信息框"));
  EXPECT_TRUE(memory_.suppressInfoBoxes);
  EXPECT_EQ(stored("屏蔽信息框"), "真");

  tick(clouds);
  reopen();  // the boxes show what was last set
  EXPECT_TRUE(control<QCheckBox>("选择框_关闭云")->isChecked());
  EXPECT_TRUE(control<QCheckBox>("选择框_屏蔽信息框")->isChecked());
}

}  // namespace
}  // namespace qinglan
