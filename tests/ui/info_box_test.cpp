#include "ui/info_box.h"

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/boxes.h"
#include "ui/qt_dialogs.h"
#include "ui/skin.h"
#include "ui/translations.h"
#include "ui/window_registry.h"

#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QTranslator>

namespace qinglan {
namespace {

using test::ScriptedDialogs;

TEST(InfoBoxRule, SuppressionMatrix) {
  struct Case {
    bool minimized, visible, suppress;
    bool shown;
  };
  const Case cases[] = {
      {false, true, true, true},                                 // in front: always shown
      {false, true, false, true},  {true, true, true, false},    // minimised and suppressing
      {true, true, false, true},   {false, false, true, false},  // hidden to the tray and suppressing
      {false, false, false, true},                               // hidden but not suppressing: shown
      {true, false, true, false},  {true, false, false, true},
  };
  for (const auto& c : cases) {
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(1);
    const int result = infoBox(dialogs, {c.minimized, c.visible, c.suppress}, "提示", "内容", "同意&&拒绝");
    SCOPED_TRACE(testing::Message() << c.minimized << c.visible << c.suppress);
    EXPECT_EQ(result, c.shown ? 1 : kInfoBoxSuppressed);
    EXPECT_EQ(dialogs.asked().size(), c.shown ? 1u : 0u);
    EXPECT_EQ(dialogs.redraws(), c.shown ? 1 : 0);
  }
}

TEST(InfoBoxRule, CaptionsSplitAtDoubleAmpersand) {
  struct Case {
    const char* buttons;
    QStringList captions;
  };
  const Case cases[] = {
      {"", {"确认"}},
      {"确认", {"确认"}},
      {"确定&&取消", {"确定", "取消"}},
      {"我已确认&&让我再看看", {"我已确认", "让我再看看"}},
      {"立即领取&&再玩一次", {"立即领取", "再玩一次"}},
      {"甲&乙", {"甲&乙"}},
      {"甲&&乙&&丙", {"甲", "乙", "丙"}},
  };
  for (const auto& c : cases) {
    ScriptedDialogs dialogs;
    infoBox(dialogs, {}, "标题", "内容", QString::fromUtf8(c.buttons));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].options, c.captions) << c.buttons;
    EXPECT_EQ(dialogs.asked()[0].title, "标题");
    EXPECT_EQ(dialogs.asked()[0].text, "内容");
  }
}

TEST(InfoBoxRule, ReadsTheCurrentStateAtEachCall) {
  ScriptedDialogs dialogs;
  InfoBoxState state{false, true, true};
  WindowRegistry windows;
  Boxes boxes(dialogs, windows, [&] { return state; });
  EXPECT_EQ(boxes.infoBox(nullptr, "提示", "一"), 0);
  state.mainVisible = false;
  EXPECT_EQ(boxes.infoBox(nullptr, "提示", "二"), kInfoBoxSuppressed);
  state.suppressWhileAway = false;
  EXPECT_EQ(boxes.infoBox(nullptr, "提示", "三"), 0);
  EXPECT_EQ(dialogs.asked().size(), 2u);
}

TEST(InfoBoxDialogOnScreen, PressedButtonIndexAndDefault) {
  QtDialogs dialogs;
  {
    test::DialogAnswerer answer("让我再看看");
    EXPECT_EQ(infoBox(dialogs, {}, "确认注册信息：", "账号：甲", "我已确认&&让我再看看"), 1);
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(answer.title(), "确认注册信息：");
    EXPECT_TRUE(answer.texts().contains("账号：甲"));
  }
  {
    test::DialogAnswerer answer("确认");
    EXPECT_EQ(infoBox(dialogs, {}, "注册提示", "成功"), 0);
  }
}

TEST(InfoBoxDialogOnScreen, ClosedWithoutAButtonGivesTheLastIndex) {
  QtDialogs dialogs;
  test::DialogAnswerer closeIt("");
  EXPECT_EQ(infoBox(dialogs, {}, "提示", "是否查看？", "查看&&取消"), 1);
  test::DialogAnswerer closeSingle("");
  EXPECT_EQ(infoBox(dialogs, {}, "提示", "知道了"), 0);
}

TEST(SystemMessageOnScreen, AnswersOkAndYesNo) {
  QtDialogs dialogs;
  {
    test::DialogAnswerer answer("OK");
    EXPECT_EQ(dialogs.systemMessage("设置老板键后请重新启动程序。", "苍澜界", SystemIcon::None, SystemButtons::Ok),
              SystemAnswer::Ok);
    EXPECT_EQ(answer.title(), "苍澜界");
  }
  {
    test::DialogAnswerer answer("No");
    EXPECT_EQ(dialogs.systemMessage("继续？", "提示", SystemIcon::Question, SystemButtons::YesNo), SystemAnswer::No);
  }
}

TEST(SystemMessageOnScreen, StandardButtonsSpeakChinese) {
  struct Case {
    QLocale system;
    QLocale texts;
  } const cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Chinese, QLocale::China)},
      {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Chinese, QLocale::China)},
      {QLocale(QLocale::Chinese, QLocale::China), QLocale(QLocale::Chinese, QLocale::China)},
      {QLocale(QLocale::Chinese, QLocale::Taiwan), QLocale(QLocale::Chinese, QLocale::Taiwan)},
  };
  for (const Case& c : cases) EXPECT_EQ(qtTextLocale(c.system).name(), c.texts.name()) << c.system.name().toStdString();

  ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()));
  QtDialogs dialogs;
  {
    test::DialogAnswerer answer("否(N)");
    EXPECT_EQ(dialogs.systemMessage("继续？", "信息：", SystemIcon::None, SystemButtons::YesNo), SystemAnswer::No);
    EXPECT_TRUE(answer.answered());
  }
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

// Drawn opaque (no compositor needed) with the whole title band in ink.
TEST(InfoBoxDialogOnScreen, OpaqueCardWithAWholeTitleBand) {
  InfoBoxDialog box("注册提示", "注册成功", {"确认"}, nullptr);
  box.resize(400, 200);
  const QImage picture = box.grab().toImage();
  for (QPoint corner : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 199), QPoint(399, 199)})
    EXPECT_EQ(qAlpha(picture.pixel(corner)), 255) << corner.x() << "," << corner.y();
  for (int y : {10, 30, 40}) EXPECT_EQ(QColor(picture.pixel(200, y)), toColor(palette::kInk)) << "band row " << y;
  EXPECT_EQ(QColor(picture.pixel(200, 120)), toColor(palette::kPaper));
}

TEST(InfoBoxDialogOnScreen, TheServersWordsStayPlainText) {
  InfoBoxDialog box("<b>战斗</b>", "<i>你胜了</i>", {"确认"}, nullptr);
  for (const char* name : {"标签_标题", "标签_内容"}) {
    auto* label = box.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
  }
  EXPECT_EQ(box.findChild<QLabel*>("标签_标题")->text(), "<b>战斗</b>");
}

}  // namespace
}  // namespace qinglan
