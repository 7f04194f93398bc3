#include "shell/game_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "game_screen_fixture.h"
#include "shell/scene.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/row_list.h"
#include "ui/ticker.h"

namespace qinglan {
namespace {

using Asked = test::ScriptedDialogs::Asked;

class GameScreenTest : public test::GameScreenFixture {
 protected:
  void press(const char* name) {
    QWidget* button = control(name);
    ASSERT_NE(button, nullptr) << name;
    test::click(button);
  }
  bool shown(const char* name) { return control(name)->isVisible(); }
  MessageElement area() { return screen_->messages().shown(); }
  // An opener that records its owner and opens a stand-in window.
  WindowOpener standIn(WindowId id, const char* title) {
    return [this, id, title](QWidget* owner) {
      owners_.push_back(owner);
      openStandIn(id, title, owner);
    };
  }
  std::vector<QWidget*> owners_;
};

TEST_F(GameScreenTest, EveryControlByName) {
  GameScreen& screen = open();
  EXPECT_EQ(screen.objectName(), "游戏界面");
  EXPECT_EQ(screen.size(), QSize(1024, 768));
  EXPECT_EQ(screen.mapTo(&main_, QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(windows_.find(WindowId::GameScreen), &screen);
  for (const char* name :
       {"图片框_头像",     "标签_头像_道号",  "标签_头像_血量",      "图片框_头像_血槽",   "超级按钮_包裹",
        "超级按钮_修炼",   "超级按钮_功法",   "超级按钮_宗门",       "超级按钮_队伍",      "超级按钮_仙府",
        "超级按钮_设置",   "分组框_功能栏",   "按钮_百晓通",         "按钮_闲云城",        "按钮_大陆",
        "按钮_活动",       "图片框_百晓通",   "图片框_闲云城",       "图片框_大陆",        "图片框_活动",
        "按钮_修行消息",   "按钮_杂项消息",   "按钮_闲云聊天室",     "按钮_高阶用户",      "分组框_自动副本",
        "组合框_选择副本", "选择框_自动副本", "按钮_每日任务",       "分组框_每日任务",    "标签_任务展示",
        "按钮_领取1",      "按钮_领取6",      "按钮_攻略",           "按钮_大退",          "分组框_状态",
        "标签_状态",       "分组框_聊天室",   "超级列表框_修行消息", "超级列表框_杂项消息"}) {
    EXPECT_NE(control(name), nullptr) << name;
  }
  for (const char* name : {"图片框_百晓通", "图片框_闲云城", "图片框_大陆", "图片框_活动"})
    EXPECT_TRUE(control<PictureBox>(name)->hasPicture()) << name;
  for (const char* name : {"时钟_副本", "时钟_信息框"}) {
    auto* timer = screen.findChild<Ticker*>(QString::fromUtf8(name));
    ASSERT_NE(timer, nullptr) << name;
    EXPECT_FALSE(timer->running()) << name;
  }
  // Hidden at first: the premium button, the two panels it and the daily
  // task button show.
  EXPECT_FALSE(shown("按钮_高阶用户"));
  EXPECT_FALSE(shown("分组框_自动副本"));
  EXPECT_FALSE(shown("分组框_每日任务"));
  // No empty status box under the health bar: it shows with a line only.
  EXPECT_FALSE(shown("分组框_状态"));
  screen.setStatusLine(QStringLiteral("状态：炼妖塔  时间：0分1秒"));
  EXPECT_TRUE(shown("分组框_状态"));
  screen.setStatusLine({});
  EXPECT_FALSE(shown("分组框_状态"));
  EXPECT_EQ(control<QComboBox>("组合框_选择副本")->count(), 12);
  EXPECT_EQ(control<QComboBox>("组合框_选择副本")->itemText(0), "炼妖塔");
  EXPECT_EQ(control<QComboBox>("组合框_选择副本")->itemText(11), "药仙谷");
}

TEST_F(GameScreenTest, TheMessageListsTheirColumnsAndFont) {
  open();
  struct Column {
    const char* title;
    int width;
    Qt::Alignment align;
  };
  struct Case {
    const char* list;
    std::vector<Column> columns;
  };
  const Case cases[] = {
      {"超级列表框_修行消息", {{"时间", 80, Qt::AlignCenter}, {"事件", 840, Qt::AlignLeft | Qt::AlignVCenter}}},
      {"超级列表框_杂项消息",
       {{"时间", 80, Qt::AlignCenter}, {"类型", 60, Qt::AlignCenter}, {"内容", 780, Qt::AlignLeft | Qt::AlignVCenter}}},
  };
  for (const Case& c : cases) {
    auto* list = control<RowList>(c.list);
    ASSERT_NE(list, nullptr) << c.list;
    EXPECT_EQ(list->rowCount(), 0) << c.list;
    EXPECT_EQ(list->font().family(), "微软雅黑") << c.list;
    EXPECT_EQ(list->font().pixelSize(), 14) << c.list;
    EXPECT_EQ(list->horizontalHeader()->font().pixelSize(), 14) << c.list;
    list->insertRow(QStringList(QString("x")));
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      const int section = static_cast<int>(i);
      EXPECT_EQ(list->model()->headerData(section, Qt::Horizontal).toString(), c.columns[i].title) << c.list;
      if (i + 1 < c.columns.size()) {
        EXPECT_EQ(list->horizontalHeader()->sectionSize(section), c.columns[i].width) << c.list;
      }
      const auto align = list->model()->index(0, section).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
      EXPECT_EQ(align, c.columns[i].align) << c.list << " " << i;
    }
  }
}

TEST_F(GameScreenTest, MessageAreaShowsOneElementAtATime) {
  open();
  // Opened on the chat room; the lists lie hidden on its rectangle.
  EXPECT_EQ(area(), MessageElement::ChatRoom);
  EXPECT_EQ(screen_->chatRoomAddress(), "http://127.0.0.1:8087/?user=acc&pass=x");
  for (const char* list : {"超级列表框_修行消息", "超级列表框_杂项消息"})
    EXPECT_EQ(control(list)->geometry(), control("分组框_聊天室")->geometry()) << list;

  struct Step {
    const char* button;
    MessageElement shown;
  };
  for (const Step& step :
       {Step{"按钮_修行消息", MessageElement::Cultivation}, Step{"按钮_杂项消息", MessageElement::Misc},
        Step{"按钮_闲云聊天室", MessageElement::ChatRoom}}) {
    QPointer<Form> map = openStandIn(WindowId::WorldMap, "大陆", screen_);
    press(step.button);
    test::processEvents();
    EXPECT_EQ(area(), step.shown) << step.button;
    EXPECT_EQ(shown("分组框_聊天室"), step.shown == MessageElement::ChatRoom) << step.button;
    EXPECT_EQ(shown("超级列表框_修行消息"), step.shown == MessageElement::Cultivation) << step.button;
    EXPECT_EQ(shown("超级列表框_杂项消息"), step.shown == MessageElement::Misc) << step.button;
    EXPECT_TRUE(map.isNull()) << step.button << ": the world map closes";
  }
}

TEST_F(GameScreenTest, TownGateLetsFiftyInAndTurnsFiftyOneAway) {
  struct Case {
    const char* evil;
    bool refused;
  };
  for (const Case& c : {Case{"50", false}, Case{"51", true}, Case{"", false}, Case{"abc", false}}) {
    status_.evil = c.evil;
    int opened = 0;
    actions_.town = [&](QWidget*) { ++opened; };
    dialogs_ = {};
    open();
    press("按钮_闲云城");
    EXPECT_EQ(opened, c.refused ? 0 : 1) << c.evil;
    EXPECT_EQ(area(), c.refused ? MessageElement::ChatRoom : MessageElement::None) << c.evil;
    if (c.refused) {
      ASSERT_EQ(dialogs_.asked().size(), 1u) << c.evil;
      EXPECT_EQ(dialogs_.asked()[0].title, "护城修士");
      EXPECT_EQ(dialogs_.asked()[0].text, "由于你邪气冲天！无法进入闲云城！强行进入只会殒命");
      EXPECT_EQ(dialogs_.asked()[0].options, QStringList{"确认"});
    } else {
      EXPECT_TRUE(dialogs_.asked().empty()) << c.evil;
    }
    windows_.close(WindowId::GameScreen);
    test::processEvents();
  }
  EXPECT_TRUE(sink_.sent.empty());
}

TEST_F(GameScreenTest, WorldMapSwitchesToTheMapBackdropAndHidesTheMessageArea) {
  actions_.worldMap = standIn(WindowId::WorldMap, "大陆");
  open();
  press("按钮_大陆");
  EXPECT_TRUE(windows_.isOpen(WindowId::WorldMap));
  ASSERT_EQ(owners_.size(), 1u);
  EXPECT_EQ(owners_[0], screen_.data());
  EXPECT_EQ(main_.cloudLevel(), 30);
  EXPECT_EQ(area(), MessageElement::None);
  press("按钮_修行消息");
  test::processEvents();
  EXPECT_FALSE(windows_.isOpen(WindowId::WorldMap));
  EXPECT_EQ(area(), MessageElement::Cultivation);
}

TEST_F(GameScreenTest, FeatureButtonsToggleTheirWindows) {
  struct Case {
    const char* button;
    WindowId window;
    WindowOpener GameScreenActions::*action;
    MessageElement areaAfterOpening;
  };
  const Case cases[] = {
      {"图片框_头像", WindowId::CharacterSheet, &GameScreenActions::characterSheet, MessageElement::ChatRoom},
      {"超级按钮_包裹", WindowId::Bag, &GameScreenActions::bag, MessageElement::ChatRoom},
      {"超级按钮_修炼", WindowId::Cultivation, &GameScreenActions::cultivation, MessageElement::ChatRoom},
      {"超级按钮_功法", WindowId::Skills, &GameScreenActions::skills, MessageElement::ChatRoom},
      {"超级按钮_宗门", WindowId::Sect, &GameScreenActions::sect, MessageElement::None},
      {"超级按钮_队伍", WindowId::Team, &GameScreenActions::team, MessageElement::ChatRoom},
      {"超级按钮_设置", WindowId::Settings, &GameScreenActions::settings, MessageElement::ChatRoom},
  };
  for (const Case& c : cases) {
    actions_ = {};
    owners_.clear();
    actions_.*c.action = standIn(c.window, c.button);
    open();
    press(c.button);
    EXPECT_TRUE(windows_.isOpen(c.window)) << c.button;
    EXPECT_EQ(owners_, std::vector<QWidget*>{screen_.data()}) << c.button;
    EXPECT_EQ(area(), c.areaAfterOpening) << c.button;
    press(c.button);
    test::processEvents();
    EXPECT_FALSE(windows_.isOpen(c.window)) << c.button << ": a second press closes it";
    EXPECT_EQ(owners_.size(), 1u) << c.button;
    windows_.close(WindowId::GameScreen);
    test::processEvents();
  }
}

TEST_F(GameScreenTest, OpeningButtonsOpenAndHideTheMessageArea) {
  std::vector<QString> keepers;
  actions_.residence = standIn(WindowId::Residence, "仙府");
  actions_.activityPage = standIn(WindowId::ActivityPage, "活动");
  actions_.service = [&](QWidget* owner, const QString& keeper) {
    keepers.push_back(keeper);
    openStandIn(WindowId::Service, "百晓通", owner);
  };
  open();
  for (const char* button : {"超级按钮_仙府", "按钮_活动", "按钮_百晓通"}) {
    press("按钮_闲云聊天室");
    press(button);
    EXPECT_EQ(area(), MessageElement::None) << button;
  }
  EXPECT_TRUE(windows_.isOpen(WindowId::Residence));
  EXPECT_TRUE(windows_.isOpen(WindowId::ActivityPage));
  EXPECT_TRUE(windows_.isOpen(WindowId::Service));
  EXPECT_EQ(keepers, std::vector<QString>{"百晓通"});
}

TEST_F(GameScreenTest, ButtonsOfWindowsStillToComeDoNothing) {
  open();
  for (const char* button :
       {"图片框_头像", "超级按钮_包裹", "超级按钮_修炼", "超级按钮_功法", "超级按钮_宗门", "超级按钮_队伍",
        "超级按钮_仙府", "超级按钮_设置", "按钮_百晓通", "按钮_闲云城", "按钮_大陆", "按钮_活动", "按钮_攻略"})
    press(button);
  EXPECT_EQ(area(), MessageElement::ChatRoom);
  EXPECT_EQ(main_.cloudLevel(), 255);
  EXPECT_EQ(windows_.openWindows().size(), 2u);  // the main window and the game screen
  EXPECT_TRUE(dialogs_.asked().empty());
  EXPECT_TRUE(sink_.sent.empty());
}

TEST_F(GameScreenTest, HeaderAndThePremiumButton) {
  open();
  screen_->showHeader({"青云子", "50/200", 58, true});
  EXPECT_EQ(control<QLabel>("标签_头像_道号")->text(), "青云子");
  EXPECT_EQ(control<QLabel>("标签_头像_血量")->text(), "50/200");
  EXPECT_EQ(control("图片框_头像_血槽")->width(), 58);
  EXPECT_TRUE(shown("按钮_高阶用户"));
  press("按钮_高阶用户");
  EXPECT_TRUE(shown("分组框_自动副本"));
  press("按钮_高阶用户");
  EXPECT_FALSE(shown("分组框_自动副本"));

  // Over a scene open on the game screen, the panel is on top and in reach.
  QPointer<Form> scene = new Form("钱万宝", WindowId::Shop, screen_, &windows_);
  scene->setGeometry(screen_->rect());
  scene->show();
  press("按钮_高阶用户");
  QWidget* panel = control("分组框_自动副本");
  QWidget* top = screen_->childAt(panel->geometry().center());
  EXPECT_TRUE(top == panel || panel->isAncestorOf(top));
  press("按钮_高阶用户");
  delete scene;

  screen_->showHeader({"青云子", "0/200", 0, false});
  EXPECT_FALSE(shown("按钮_高阶用户"));
  EXPECT_EQ(control("图片框_头像_血槽")->width(), 0);
}

TEST_F(GameScreenTest, AutoDungeonNeedsAPlaceAndSendsOneRequestPerStart) {
  open();
  screen_->showHeader({"青云子", "1/1", 233, true});
  press("按钮_高阶用户");
  auto* box = control<QCheckBox>("选择框_自动副本");
  auto* choice = control<QComboBox>("组合框_选择副本");
  Ticker& timer = screen_->dungeonTimer();

  // No place chosen: the tick is taken back.
  test::click(box, {7, box->height() / 2});
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(timer.running());

  choice->setCurrentIndex(2);
  test::click(box, {7, box->height() / 2});
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(screen_->autoDungeonTicked());
  EXPECT_EQ(timer.period(), 3000);

  timer.fire();
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(activity_.place, "黑岩山");
  ASSERT_EQ(sink_.sent.size(), 1u);
  EXPECT_EQ(sink_.sent[0].text("类型"), "副本_置状态");
  EXPECT_EQ(sink_.sent[0].text("数据/副本名称"), "黑岩山");
  EXPECT_EQ(sink_.sent[0].text("数据/账号"), "qingyun");

  timer.setPeriod(3000);  // as the countdown does at the end of a run
  test::click(box, {7, box->height() / 2});
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(timer.running());
}

TEST_F(GameScreenTest, RestartAsksFirstAndRestartsOnlyOnTheFirstButton) {
  int restarts = 0;
  actions_.restart = [&] { ++restarts; };
  open();
  for (int answer : {1, kInfoBoxSuppressed, 0}) dialogs_.answerMessageBox(answer);
  press("按钮_大退");
  press("按钮_大退");
  EXPECT_EQ(restarts, 0);
  press("按钮_大退");
  EXPECT_EQ(restarts, 1);
  ASSERT_EQ(dialogs_.asked().size(), 3u);
  EXPECT_EQ(dialogs_.asked()[0].title, "大退");
  EXPECT_EQ(dialogs_.asked()[0].text, "是否重启软件？");
  EXPECT_EQ(dialogs_.asked()[0].options, (QStringList{"确定", "取消"}));
}

TEST_F(GameScreenTest, GuideOpensTheSettingInTheBrowserWhenItIsAWebAddress) {
  std::vector<QString> opened;
  actions_.openInBrowser = [&](const QString& address) { opened.push_back(address); };
  open();
  press("按钮_攻略");
  EXPECT_EQ(opened, std::vector<QString>{"http://127.0.0.1:8087/index/gonglue"});
  guidePage_ = "file:///etc/passwd";
  windows_.close(WindowId::GameScreen);
  test::processEvents();
  open();
  press("按钮_攻略");
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(GameScreenTest, DailyTasksShowAndHide) {
  open();
  press("按钮_每日任务");
  EXPECT_TRUE(shown("分组框_每日任务"));
  press("按钮_领取1");  // no action
  press("按钮_每日任务");
  EXPECT_FALSE(shown("分组框_每日任务"));
  EXPECT_TRUE(sink_.sent.empty());
}

TEST_F(GameScreenTest, NoticeTimerShowsThePendingNoticeOnceAndEmptiesIt) {
  open();
  notice_ = {"提示", "第二条"};
  screen_->noticeTimer().setPeriod(10);
  screen_->noticeTimer().fire();
  EXPECT_FALSE(screen_->noticeTimer().running());
  EXPECT_TRUE(notice_.empty());
  screen_->noticeTimer().fire();
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].title, "提示");
  EXPECT_EQ(dialogs_.asked()[0].text, "第二条");
  EXPECT_EQ(dialogs_.asked()[0].options, QStringList{"确认"});
}

TEST_F(GameScreenTest, ScenesHideAndRestoreTheMessageAreaAndFunctionBar) {
  open();
  press("按钮_杂项消息");
  hideMessageArea(windows_);
  EXPECT_EQ(area(), MessageElement::None);
  enterScene(windows_, main_, "钱万宝_背景", 30);
  EXPECT_FALSE(shown("分组框_功能栏"));
  EXPECT_EQ(main_.cloudLevel(), 30);

  random_.push(2);
  closeScene(windows_, main_);
  EXPECT_EQ(area(), MessageElement::ChatRoom) << "the chat room, even though a list was shown before";
  EXPECT_TRUE(shown("分组框_功能栏"));
  EXPECT_EQ(main_.cloudLevel(), 255);
  EXPECT_EQ(random_.between(1, 3), 1) << "the backdrop took the scripted pick";
}

TEST_F(GameScreenTest, ASceneClosingOverAnotherLeavesTheMessageAreaHidden) {
  open();
  QPointer<Form> shop = new Form("钱万宝", WindowId::Shop, screen_, &windows_);
  press("按钮_闲云聊天室");
  enterScene(windows_, main_, "钱万宝_背景", 30);  // not through a door that hid the area first
  EXPECT_EQ(area(), MessageElement::None);
  QPointer<Form> trade = new Form("背包", WindowId::Trade, screen_, &windows_);
  closeScene(windows_, main_, trade);  // the trade ends; the shop stays
  EXPECT_EQ(area(), MessageElement::None);
  EXPECT_FALSE(shown("分组框_功能栏"));
  EXPECT_EQ(main_.cloudLevel(), 30) << "the shop's backdrop stays";
  delete trade;
  random_.push(1);
  closeScene(windows_, main_, shop);
  EXPECT_EQ(area(), MessageElement::ChatRoom);
  EXPECT_TRUE(shown("分组框_功能栏"));
  delete shop;
}

TEST_F(GameScreenTest, ASceneClosesTheWindowsOverTheMessageArea) {
  open();
  for (const bool byScene : {false, true}) {
    QPointer<Form> bag = new Form("背包", WindowId::Bag, screen_, &windows_, Form::Look::Card);
    QPointer<Form> sheet = new Form("角色信息", WindowId::CharacterSheet, screen_, &windows_, Form::Look::Card);
    QPointer<Form> settings = new Form("设置", WindowId::Settings, screen_, &windows_, Form::Look::Plain);
    if (byScene) {
      enterScene(windows_, main_, "闲云城_背景", 30);
    } else {
      hideMessageArea(windows_);  // a door to a scene
    }
    EXPECT_FALSE(windows_.isOpen(WindowId::Bag)) << byScene;
    EXPECT_FALSE(windows_.isOpen(WindowId::CharacterSheet)) << byScene;
    EXPECT_TRUE(windows_.isOpen(WindowId::Settings)) << "not over the message area";
    delete settings;
    test::processEvents();
  }
}

TEST_F(GameScreenTest, TheSignOffClosesIt) {
  open();
  EXPECT_TRUE(windows_.close(WindowId::GameScreen));
  test::processEvents();
  EXPECT_TRUE(screen_.isNull());
  EXPECT_FALSE(windows_.isOpen(WindowId::GameScreen));
  // Scene operations without a game screen are harmless.
  hideMessageArea(windows_);
  closeScene(windows_, main_);
}

}  // namespace
}  // namespace qinglan
