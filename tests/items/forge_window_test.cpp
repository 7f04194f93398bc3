// The forge window over a real game screen, by control name: the treasure
// list, the forge slot, the checks and questions of both buttons, the lock
// between a confirmed refinement and its end (frame and Esc refused), the
// watchdog, the light effect placing the glow and the slot, and the finish.

#include "items/forge_window.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "items/item_catalogue.h"
#include "protocol/text.h"
#include "shell/forge_outcome.h"
#include "shell/game_screen_fixture.h"
#include "ui/icon_list.h"
#include "ui/image_button.h"
#include "ui/picture_box.h"
#include "ui/text_wrap.h"
#include "ui/ticker.h"

namespace qinglan {
namespace {

const char* kForgeCatalogue = R"({
  "20001":{"名称":"木剑","类型":"2","武学":"5","道法":"3","防御":"0","血量":"0","身法":"0","耐久":"50","描述":"桃木"},
  "20012":{"名称":"青衫","类型":"2","耐久":"100","描述":"衫"},
  "10001":{"名称":"止血草","类型":"1","描述":"草"}})";

// Slot 1 a sword, 2 herbs, 4 a robe; slot 3 recorded as kind 2 but holding
// a herb (the list goes by the record).
const char* kForgeBag = R"({"1":{"ID":"20001","类型":"2","数量":"1","数值":"2","耐久":"41"},
  "2":{"ID":"10001","类型":"1","数量":"5","数值":"0","耐久":"0"},
  "3":{"ID":"10001","类型":"2","数量":"1","数值":"0","耐久":"0"},
  "4":{"ID":"20012","类型":"2","数量":"1","数值":"0","耐久":"100"},
  "5":{"ID":"0","类型":"0","数量":"0","数值":"0","耐久":"0"}})";

class ForgeWindowTest : public test::GameScreenFixture {
 protected:
  ForgeWindowTest() {
    JsonDocument doc;
    EXPECT_TRUE(doc.parse(kForgeCatalogue));
    catalogue_.publish(std::move(doc));
    tooltip_.load();
    QImage sword(64, 64, QImage::Format_ARGB32);
    sword.fill(Qt::red);
    run_.write("资源/图标/20001.png", "");
    sword.save(QString::fromStdString((run_ / "资源/图标/20001.png").string()), "PNG");
    open();
    window_ = new ForgeWindow(
        ForgeContext{windows_, main_, {resources_, sender_, boxes_, catalogue_, tooltip_, pending_}, forge_, random_},
        screen_);
    window_->show();
    window_->open();
    window_->redraw(BagSnapshot{"1000", kForgeBag});
  }

  template <typename T = QWidget>
  T* in(const char* name) const {
    return window_ ? window_->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  IconList* list() const { return in<IconList>("图标列表框_装备栏"); }
  ImageButton* slot() const { return in<ImageButton>("超级按钮_强化修理栏"); }
  bool shown(const char* name) const { return in(name)->isVisibleTo(window_); }
  bool buttonsShown() const { return shown("按钮_强化") && shown("按钮_修理") && shown("按钮_离开"); }
  bool buttonsHidden() const { return !shown("按钮_强化") && !shown("按钮_修理") && !shown("按钮_离开"); }
  // Places the treasure of this bag slot by clicking its cell.
  void place(int bagSlot) {
    for (int i = 0; i < list()->cellCount(); ++i)
      if (list()->cell(i).slot == bagSlot) {
        emit list()->cellClicked(i);
        return;
      }
    FAIL() << "no cell for slot " << bagSlot;
  }
  std::vector<std::string> sentTypes() const { return sink_.types(); }
  // Confirms a refinement of the sword in slot 1.
  void confirmRefine() {
    place(1);
    dialogs_.answerMessageBox(0);
    test::click(in("按钮_强化"));
  }
  // Runs the light effect to its end, one tick at a time.
  int playToEnd() {
    int ticks = 0;
    while (window_ && window_->animationTimer().running() && ticks < 1000) {
      window_->animationTimer().fire();
      ++ticks;
    }
    return ticks;
  }
  bool forgeOpen() const { return windows_.isOpen(WindowId::Forge); }

  ItemCatalogue catalogue_;
  SharedTooltip tooltip_{&windows_};
  PendingTooltip pending_;
  QPointer<ForgeWindow> window_;
};

TEST_F(ForgeWindowTest, OpensAsASceneAndAsksForTheBag) {
  EXPECT_EQ(window_->objectName(), "法宝");
  EXPECT_EQ(window_->mapTo(&main_, QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(main_.cloudLevel(), 100);
  EXPECT_FALSE(control("分组框_功能栏")->isVisible());
  EXPECT_EQ(sentTypes(), std::vector<std::string>{"灵石_背包"});
  for (const char* name : {"分组框_装备栏", "图标列表框_装备栏", "超级按钮_强化修理栏", "按钮_强化", "按钮_修理",
                           "按钮_离开", "标签EX1", "图片框_光效"})
    EXPECT_NE(in(name), nullptr) << name;
  EXPECT_NE(window_->findChild<Ticker*>("时钟_动画"), nullptr);
  EXPECT_NE(window_->findChild<Ticker*>("时钟_延迟检测"), nullptr);
  EXPECT_NE(window_->findChild<Ticker*>("时钟_进入计时"), nullptr);
  EXPECT_EQ(in<QPushButton>("按钮_强化")->text(), "精炼");
  EXPECT_EQ(in<QPushButton>("按钮_修理")->text(), "修理");
  EXPECT_EQ(unwrappedText(*in<QLabel>("标签EX1")),
            "如果你有不错的法宝，不妨来我这儿试试法宝强化，绝对物超所值。\n\n注意，别忘了定期维修法宝哦~");
  EXPECT_EQ(slot()->size(), QSize(150, 150));
  EXPECT_FALSE(shown("图片框_光效"));
  EXPECT_TRUE(window_->closable());
}

TEST_F(ForgeWindowTest, TheListShowsTheRecordsTreasuresAndAClickPlacesOne) {
  ASSERT_EQ(list()->cellCount(), 3);
  EXPECT_EQ(list()->cell(0).slot, 1);
  EXPECT_EQ(list()->cell(1).slot, 3);
  EXPECT_EQ(list()->cell(2).slot, 4);
  EXPECT_TRUE(list()->cell(0).text.isEmpty()) << "no count under a treasure";
  EXPECT_EQ(list()->cell(0).picture.pixelColor(1, 1), QColor(Qt::red));

  place(1);
  EXPECT_EQ(window_->forgeSlot(), "1");
  EXPECT_TRUE(slot()->grab().toImage().pixelColor(75, 75) == QColor(Qt::red)) << "the sword's icon in the slot";
  place(4);
  EXPECT_EQ(window_->forgeSlot(), "4");
  test::rightClick(slot());
  EXPECT_EQ(window_->forgeSlot(), "");
  EXPECT_NE(slot()->grab().toImage().pixelColor(75, 75), QColor(Qt::red));
}

TEST_F(ForgeWindowTest, HoveringTheSlotShowsItsTreasuresTooltip) {
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(slot(), &enter);
  EXPECT_FALSE(window_->hover().timer().running()) << "an empty slot arms nothing";
  place(1);
  QApplication::sendEvent(slot(), &enter);
  EXPECT_TRUE(window_->hover().timer().running());
  EXPECT_EQ(pending_.text.rfind("名称：木剑\r\n武学：5", 0), 0u) << pending_.text;
  EXPECT_NE(pending_.text.find("强化：2，额外2倍属性。\r\n耐久：41/50"), std::string::npos) << pending_.text;
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(slot(), &leave);
  EXPECT_FALSE(window_->hover().timer().running());
}

TEST_F(ForgeWindowTest, BothButtonsRefuseAnEmptySlotAndSendNothing) {
  for (const char* button : {"按钮_强化", "按钮_修理"}) {
    SCOPED_TRACE(button);
    const std::size_t sent = sink_.sent.size();
    test::click(in(button));
    ASSERT_FALSE(dialogs_.asked().empty());
    EXPECT_EQ(dialogs_.asked().back().title, std::string_view(button) == "按钮_强化" ? "精炼" : "修理");
    EXPECT_EQ(dialogs_.asked().back().text, "请放入正确的法宝。");
    EXPECT_EQ(dialogs_.asked().back().options, QStringList{"确认"});
    EXPECT_EQ(sink_.sent.size(), sent);
    EXPECT_TRUE(buttonsShown());
  }
}

TEST_F(ForgeWindowTest, ARefinementAskedAndRefusedSendsNothing) {
  place(1);
  dialogs_.answerMessageBox(1);
  test::click(in("按钮_强化"));
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].title, "精炼");
  EXPECT_EQ(dialogs_.asked()[0].text, "您将精炼：木剑\n失败法宝有几率消失是否继续？");
  EXPECT_EQ(dialogs_.asked()[0].options, (QStringList{"确定", "取消"}));
  EXPECT_EQ(sentTypes(), std::vector<std::string>{"灵石_背包"});
  EXPECT_TRUE(window_->closable());
}

TEST_F(ForgeWindowTest, AConfirmedRefinementLocksTheWindowUntilTheWatchdog) {
  confirmRefine();
  ASSERT_EQ(sink_.sent.size(), 2u);
  EXPECT_EQ(sink_.sent[1].text("类型"), "法宝_强化_修理");
  EXPECT_EQ(sink_.sent[1].text("数据/类型"), "强化");
  EXPECT_EQ(sink_.sent[1].text("数据/背包ID"), "1");
  EXPECT_FALSE(window_->closable());
  EXPECT_TRUE(buttonsHidden());
  EXPECT_EQ(window_->watchdog().period(), 3000);

  // Neither the frame nor Esc (the key or its shortcut) leaves now.
  EXPECT_FALSE(window_->close());
  test::pressKey(window_, Qt::Key_Escape);
  test::pressKey(slot(), Qt::Key_Escape);
  EXPECT_TRUE(forgeOpen());
  EXPECT_EQ(main_.cloudLevel(), 100) << "the scene stays";
  EXPECT_FALSE(control("分组框_功能栏")->isVisible());

  // No answer: the watchdog frees the window without a word.
  const std::size_t asked = dialogs_.asked().size();
  window_->watchdog().fire();
  EXPECT_FALSE(window_->watchdog().running());
  EXPECT_TRUE(window_->closable());
  EXPECT_TRUE(buttonsShown());
  EXPECT_EQ(dialogs_.asked().size(), asked);
  test::pressKey(window_, Qt::Key_Escape);
  EXPECT_FALSE(forgeOpen());
  EXPECT_EQ(main_.cloudLevel(), 255) << "the scene closed with it";
}

TEST_F(ForgeWindowTest, TheLightPlacesTheGlowAndTheSlotAndEndsWithTheOutcome) {
  confirmRefine();
  forge_.lastText = "强化成功。";
  window_->startLightEffect();
  auto* glow = in<PictureBox>("图片框_光效");
  EXPECT_TRUE(shown("图片框_光效"));
  EXPECT_EQ(glow->size(), QSize(1024, 1024));
  EXPECT_EQ(glow->opacity(), 0);
  EXPECT_EQ(window_->animationTimer().period(), 30);

  window_->animationTimer().fire();
  EXPECT_EQ(glow->geometry(), QRect(475 - 508, 311 - 508, 1016, 1016));
  EXPECT_EQ(glow->opacity(), 10);
  EXPECT_EQ(slot()->pos(), QPoint(400 - 5, 236 - 5)) << "scripted offsets: the low end";

  // The watchdog while the light plays leaves the lock alone.
  window_->watchdog().fire();
  EXPECT_FALSE(window_->closable());
  EXPECT_TRUE(buttonsHidden());

  const std::size_t sent = sink_.sent.size();
  EXPECT_EQ(playToEnd(), 134);
  EXPECT_EQ(slot()->pos(), ForgeWindow::kSlot.topLeft());
  EXPECT_FALSE(shown("图片框_光效"));
  EXPECT_TRUE(window_->closable());
  EXPECT_TRUE(buttonsShown());
  ASSERT_EQ(sink_.sent.size(), sent + 1);
  EXPECT_EQ(sink_.sent.back().text("类型"), "灵石_背包");
  ASSERT_FALSE(dialogs_.asked().empty());
  EXPECT_EQ(dialogs_.asked().back().title, "强化");
  EXPECT_EQ(dialogs_.asked().back().text, "强化成功。");
  EXPECT_EQ(dialogs_.asked().back().options, QStringList{"确认"});
  EXPECT_EQ(forge_.lastText, "") << "emptied once shown";
  EXPECT_EQ(window_->forgeSlot(), "1") << "the treasure stays";
}

TEST_F(ForgeWindowTest, OnlyTheDestroyedTreasureLeavesTheSlot) {
  struct Case {
    const char* outcome;
    const char* slotAfter;
  };
  for (const Case& c : {Case{"强化成功。", "1"}, Case{"强化失败。", "1"}, Case{"强化失败，强化等级减一。", "1"},
                        Case{"强化失败，法宝损毁消失。", ""}}) {
    SCOPED_TRACE(c.outcome);
    confirmRefine();
    forge_.lastText = c.outcome;
    window_->startLightEffect();
    playToEnd();
    EXPECT_EQ(window_->forgeSlot(), c.slotAfter);
    EXPECT_EQ(dialogs_.asked().back().text, QString::fromUtf8(c.outcome));
  }
}

TEST_F(ForgeWindowTest, AnOutcomeAfterTheWatchdogStillPlaysAndFinishes) {
  confirmRefine();
  window_->watchdog().fire();
  ASSERT_TRUE(window_->closable());
  forge_.lastText = "强化失败。";
  window_->startLightEffect();
  EXPECT_FALSE(window_->closable()) << "no leaving while it plays";
  EXPECT_TRUE(buttonsHidden());
  playToEnd();
  EXPECT_TRUE(window_->closable());
  EXPECT_TRUE(buttonsShown());
  EXPECT_EQ(dialogs_.asked().back().title, "强化");
  EXPECT_EQ(dialogs_.asked().back().text, "强化失败。");
}

TEST_F(ForgeWindowTest, ARepairLocksNothingAndPlaysNothing) {
  place(4);
  dialogs_.answerMessageBox(0);
  test::click(in("按钮_修理"));
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].title, "修理");
  EXPECT_EQ(dialogs_.asked()[0].text, "您将修理：青衫\n是否继续？");
  EXPECT_EQ(dialogs_.asked()[0].options, (QStringList{"确定", "取消"}));
  ASSERT_EQ(sink_.sent.size(), 2u);
  EXPECT_EQ(sink_.sent[1].text("类型"), "法宝_强化_修理");
  EXPECT_EQ(sink_.sent[1].text("数据/类型"), "修理");
  EXPECT_EQ(sink_.sent[1].text("数据/背包ID"), "4");
  EXPECT_TRUE(window_->closable());
  EXPECT_TRUE(buttonsShown());
  EXPECT_FALSE(window_->watchdog().running());
  EXPECT_FALSE(window_->animationTimer().running());
}

TEST_F(ForgeWindowTest, ClosedMidEffectNothingRunsOn) {
  confirmRefine();
  forge_.lastText = "强化成功。";
  window_->startLightEffect();
  for (int i = 0; i < 20; ++i) window_->animationTimer().fire();
  QPointer<ForgeWindow> closing = window_.data();
  Ticker* animation = &window_->animationTimer();
  Ticker* watchdog = &window_->watchdog();
  const std::size_t sent = sink_.sent.size();
  const std::size_t asked = dialogs_.asked().size();
  closing->closeNow();  // the sign-off's way
  EXPECT_FALSE(forgeOpen());
  if (closing) {
    EXPECT_FALSE(animation->running());
    EXPECT_FALSE(watchdog->running());
  }
  test::processEvents();
  EXPECT_EQ(sink_.sent.size(), sent);
  EXPECT_EQ(dialogs_.asked().size(), asked);
  EXPECT_EQ(forge_.lastText, "强化成功。") << "kept for the next forge";
}

}  // namespace
}  // namespace qinglan
