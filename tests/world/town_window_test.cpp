// The town window by control name: who is in by the clock, where each
// character leads, and leaving.

#include "world/town_window.h"

#include <QPushButton>

#include "ui/picture_box.h"
#include "world_fixture.h"

namespace qinglan {
namespace {

using test::weekday;

class TownWindowTest : public test::WorldFixture {
 protected:
  TownWindow& openTown(DateTime at) {
    clock_.set(at);
    if (!screen_) open();
    town_ = new TownWindow(TownContext{windows_, main_, boxes_, clock_, doors_}, screen_);
    town_->show();
    town_->open();
    return *town_;
  }
  bool figureShown(const char* name) { return in(town_, name)->isVisibleTo(town_); }
  void clickFigure(const char* name) {
    auto* figure = in<PictureBox>(town_, name);
    ASSERT_NE(figure, nullptr) << name;
    emit figure->clicked();
  }
  bool townOpen() { return windows_.isOpen(WindowId::Town); }

  QPointer<TownWindow> town_;
};

TEST_F(TownWindowTest, EveryControlByNameAndTheScene) {
  TownWindow& town = openTown(weekday(5, 10));
  EXPECT_EQ(town.objectName(), "闲云城");
  EXPECT_EQ(town.size(), QSize(1024, 768));
  EXPECT_EQ(town.mapTo(&main_, QPoint(0, 0)), QPoint(0, 0));
  for (const char* name :
       {"图片框_茅山弟子", "图片框_包工头", "图片框_未命名", "图片框_百宝仙", "图片框_钱万宝", "图片框_户部",
        "图片框_花月媒", "标签_名称_花月媒", "标签_名称_户部", "标签_名称_未命名", "按钮_离开"})
    EXPECT_NE(in(&town, name), nullptr) << name;
  EXPECT_EQ(main_.cloudLevel(), 150);
  EXPECT_FALSE(functionBarShown());
}

TEST_F(TownWindowTest, OfficeHoursFollowTheWeekdayAndHour) {
  struct Case {
    const char* when;
    DateTime at;
    bool officesIn;
    const char* officeLabel;  // 花月媒 and 户部, while away
    bool arenaKeeperIn;
  };
  const Case cases[] = {
      {"Friday 18:59", weekday(5, 18, 59), true, nullptr, false},
      {"Friday 19:00", weekday(5, 19, 0), false, "NPC下班了", false},
      {"Tuesday 08:59", weekday(2, 8, 59), false, "NPC下班了", false},
      {"Saturday 10:00", weekday(6, 10), false, "NPC放假了", false},
      {"Sunday 10:00", weekday(7, 10), false, "NPC放假了", true},
      {"Monday 09:00", weekday(1, 9), true, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    openTown(c.at);
    EXPECT_EQ(figureShown("图片框_户部"), c.officesIn);
    EXPECT_EQ(figureShown("图片框_花月媒"), c.officesIn);
    for (const char* label : {"标签_名称_户部", "标签_名称_花月媒"}) {
      if (c.officeLabel) {
        EXPECT_EQ(labelText(town_, label), QString::fromUtf8(c.officeLabel)) << label;
      } else {
        EXPECT_FALSE(labelText(town_, label).startsWith("NPC")) << label;
      }
    }
    EXPECT_EQ(figureShown("图片框_未命名"), c.arenaKeeperIn);
    EXPECT_EQ(labelText(town_, "标签_名称_未命名") == "NPC未上班", !c.arenaKeeperIn);
    for (const char* always : {"图片框_茅山弟子", "图片框_包工头", "图片框_百宝仙", "图片框_钱万宝"})
      EXPECT_TRUE(figureShown(always)) << always;
    town_->close();
  }
}

TEST_F(TownWindowTest, TheClockIsReadWhenTheWindowOpensNotLater) {
  openTown(weekday(5, 18, 59));
  clock_.set(weekday(5, 19, 30));
  test::processEvents();
  EXPECT_TRUE(figureShown("图片框_户部"));
}

TEST_F(TownWindowTest, EveryDoorRule) {
  recordDoors();
  struct Case {
    const char* figure;
    DateTime at;
    const char* leadsTo;  // nullptr: a notice instead
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {"图片框_茅山弟子", weekday(2, 10), "service:古墓", nullptr, nullptr},
      {"图片框_茅山弟子", weekday(3, 10), nullptr, "茅山弟子", "还没有新的古墓发现，周二再来看看吧。"},
      {"图片框_包工头", weekday(1, 10), "mine", nullptr, nullptr},
      {"图片框_包工头", weekday(7, 10), nullptr, "包工头", "现在还没到开工的日子呢，小兄弟别着急。"},
      {"图片框_未命名", weekday(7, 20), "arena", nullptr, nullptr},
      {"图片框_百宝仙", weekday(6, 23), "forge", nullptr, nullptr},
      {"图片框_钱万宝", weekday(6, 3), "shop", nullptr, nullptr},
      {"图片框_户部", weekday(5, 9), "service:户部", nullptr, nullptr},
      {"图片框_花月媒", weekday(4, 18), "marriage", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.figure) + (c.leadsTo ? c.leadsTo : " notice"));
    openTown(c.at);
    opened_.clear();
    const std::size_t asked = dialogs_.asked().size();
    clickFigure(c.figure);
    if (c.leadsTo) {
      ASSERT_EQ(opened_.size(), 1u);
      EXPECT_EQ(opened_[0].door, c.leadsTo);
      EXPECT_EQ(opened_[0].owner, screen_.data()) << "owned by the game screen";
      EXPECT_FALSE(townOpen()) << "an onward click closes the town";
      EXPECT_EQ(dialogs_.asked().size(), asked);
    } else {
      EXPECT_TRUE(opened_.empty());
      EXPECT_TRUE(townOpen());
      ASSERT_EQ(dialogs_.asked().size(), asked + 1);
      EXPECT_EQ(dialogs_.asked().back().title, QString::fromUtf8(c.title));
      EXPECT_EQ(dialogs_.asked().back().text, QString::fromUtf8(c.text));
      town_->close();
    }
  }
}

TEST_F(TownWindowTest, TheRuleAtAClickReadsTheClockThen) {
  recordDoors();
  openTown(weekday(1, 23, 59));
  clock_.set(weekday(2, 0, 0));
  clickFigure("图片框_茅山弟子");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].door, "service:古墓");
}

TEST_F(TownWindowTest, ADoorWithoutItsWindowKeepsThePlayerInTown) {
  openTown(weekday(5, 10));
  clickFigure("图片框_钱万宝");
  clickFigure("图片框_户部");
  EXPECT_TRUE(townOpen());
  EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(TownWindowTest, LeavingByButtonOrEscapeClosesTheScene) {
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "按钮_离开" : "Esc");
    openTown(weekday(5, 10));
    EXPECT_FALSE(functionBarShown());
    if (byButton) {
      test::click(in(town_, "按钮_离开"));
    } else {
      test::pressKey(town_, Qt::Key_Escape);
    }
    EXPECT_FALSE(townOpen());
    EXPECT_TRUE(functionBarShown());
    EXPECT_EQ(screen_->messages().shown(), MessageElement::ChatRoom);
    EXPECT_EQ(main_.cloudLevel(), 255);
  }
}

TEST_F(TownWindowTest, AnOnwardDoorLeavesTheSceneToTheNextWindow) {
  recordDoors();
  openTown(weekday(5, 10));
  clickFigure("图片框_百宝仙");
  EXPECT_FALSE(townOpen());
  EXPECT_FALSE(functionBarShown()) << "the forge's scene follows; the town does not close it";
  EXPECT_EQ(main_.cloudLevel(), 150);
}

TEST_F(TownWindowTest, ItsEmptyGroundLetsClicksThroughToTheGameScreen) {
  TownWindow& town = openTown(weekday(5, 10));
  EXPECT_FALSE(town.mask().contains(QPoint(200, 700))) << "the bag button's row stays reachable";
  EXPECT_TRUE(town.mask().contains(in(&town, "图片框_百宝仙")->geometry().center()));
}

}  // namespace
}  // namespace qinglan
