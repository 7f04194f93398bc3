// The service window by control name: each keeper's panel and scene, the
// registry office's checks, questions and requests, and the tomb's
// countdown, which outlives the window.

#include "world/service_window.h"

#include <QPushButton>

#include "ui/edit_box.h"
#include "ui/ticker.h"
#include "world_fixture.h"

namespace qinglan {
namespace {

constexpr const char* kMachine = "0123456789abcdef0123456789abcdef";

class ServiceWindowTest : public test::WorldFixture {
 protected:
  ServiceWindow& openService(const char* keeper) {
    if (!screen_) open();
    ServiceContext context{windows_,
                           main_,
                           sender_,
                           boxes_,
                           tomb_,
                           [] { return std::string(kMachine); },
                           QStringLiteral("http://127.0.0.1:8087/index/paihangbang"),
                           pages()};
    service_ = new ServiceWindow(std::move(context), QString::fromUtf8(keeper), screen_);
    service_->show();
    service_->open();
    return *service_;
  }
  // Records the pages asked for and stands a plain widget in for the browser.
  WebPageFactory pages() {
    return [this](QWidget* parent, const QString& name, const QRect& geometry, const QString& address) {
      pageAddresses_.push_back(address);
      auto* view = new QWidget(parent);
      view->setObjectName(name);
      view->setGeometry(geometry);
      return view;
    };
  }
  void press(const char* name) {
    auto* button = in<QPushButton>(service_, name);
    ASSERT_NE(button, nullptr) << name;
    test::click(button);
  }
  void type(const char* box, const QString& text) {
    auto* edit = in<EditBox>(service_, box);
    edit->setFocus();
    test::processEvents();
    test::typeText(edit, text);
  }
  const test::ScriptedDialogs::Asked& lastAsked() { return dialogs_.asked().back(); }

  TombCountdown tomb_;
  QPointer<ServiceWindow> service_;
  QStringList pageAddresses_;
};

TEST_F(ServiceWindowTest, EachKeeperShowsItsPanelWhereItStands) {
  struct Case {
    const char* keeper;
    const char* panel;
    QPoint at;
    const char* dialogue;
  };
  const Case cases[] = {
      {"百晓通", "分组框_百晓通", {390, 96}, "欢迎光临寒舍~"},
      {"户部", "分组框_户籍办理", {456, 184}, "户籍相关业务，找我办理就对了。\n（这人看起来就是有钱，得捞点）"},
      {"古墓", "分组框_古墓", {440, 216}, "这是一个新发现的古墓，不知有多少机缘。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keeper);
    ServiceWindow& window = openService(c.keeper);
    EXPECT_EQ(window.objectName(), "百晓通");
    EXPECT_EQ(window.mapTo(&main_, QPoint(0, 0)), QPoint(0, 0));
    QWidget* panel = in(&window, c.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisibleTo(&window));
    EXPECT_EQ(panel->pos(), c.at);
    EXPECT_EQ(labelText(&window, "标签_对话内容"), QString::fromUtf8(c.dialogue));
    EXPECT_EQ(main_.cloudLevel(), 30);
    EXPECT_FALSE(functionBarShown());
    EXPECT_NE(in(&window, "按钮_离开"), nullptr);
    window.close();
  }
  EXPECT_EQ(pageAddresses_, QStringList{"http://127.0.0.1:8087/index/paihangbang"}) << "only the guide shows the page";
}

TEST_F(ServiceWindowTest, TheBusinessButtonsSwitchThePanels) {
  ServiceWindow& window = openService("户部");
  QWidget* rename = in(&window, "分组框_改名");
  QWidget* password = in(&window, "分组框_改密");
  press("按钮_改名业务");
  EXPECT_TRUE(rename->isVisibleTo(&window));
  EXPECT_FALSE(password->isVisibleTo(&window));
  EXPECT_EQ(rename->pos(), QPoint(24, 80));
  press("按钮_改密业务");
  EXPECT_FALSE(rename->isVisibleTo(&window));
  EXPECT_TRUE(password->isVisibleTo(&window));
  EXPECT_EQ(password->pos(), QPoint(24, 80));
}

TEST_F(ServiceWindowTest, RenameChecksAsksAndSends) {
  openService("户部");
  press("按钮_改名业务");
  auto* box = in<EditBox>(service_, "编辑框_道号_改名");
  EXPECT_EQ(box->text(), "请输入您要修改的道号");

  // The hint stays on focus: pressing at once is the empty case.
  box->setFocus();
  EXPECT_TRUE(test::waitFor([&] { return box->hasFocus(); }));
  EXPECT_EQ(box->text(), "请输入您要修改的道号");
  press("按钮_修改道号");
  EXPECT_EQ(lastAsked().title, "提示");
  EXPECT_EQ(lastAsked().text, "要修改的道号不能为空。");

  box->clear();
  press("按钮_修改道号");
  EXPECT_EQ(lastAsked().text, "要修改的道号不能为空。");
  EXPECT_TRUE(sink_.sent.empty());

  type("编辑框_道号_改名", QStringLiteral("青云子"));
  dialogs_.answerMessageBox(1);
  press("按钮_修改道号");
  EXPECT_EQ(lastAsked().title, "户部");
  EXPECT_EQ(lastAsked().text, "\n您将更改道号为：青云子\n修改道号需要消耗 改名卡 一张，小费100灵石。是否继续？");
  EXPECT_EQ(lastAsked().options, (QStringList{"确定", "取消"}));
  EXPECT_TRUE(sink_.sent.empty()) << "取消 sends nothing";

  dialogs_.answerMessageBox(0);
  press("按钮_修改道号");
  ASSERT_EQ(sink_.types(), std::vector<std::string>{"户部_更改道号"});
  EXPECT_EQ(sink_.sent[0].text("数据/道号"), "青云子");
  EXPECT_EQ(sink_.sent[0].text("数据/账号"), "qingyun");
}

TEST_F(ServiceWindowTest, ThePasswordIsMaskedAskedAsStarsAndSentWithTheMachineCode) {
  openService("户部");
  press("按钮_改密业务");
  auto* box = in<EditBox>(service_, "编辑框_道号_改密");
  EXPECT_EQ(box->text(), "请输入您要修改的密码");
  EXPECT_EQ(box->echoMode(), QLineEdit::Normal) << "the hint is readable";
  press("按钮_修改密码");
  EXPECT_EQ(lastAsked().title, "提示");
  EXPECT_EQ(lastAsked().text, "要修改的密码不能为空。");

  type("编辑框_道号_改密", QStringLiteral("新密码ab1"));
  EXPECT_EQ(box->echoMode(), QLineEdit::Password);
  dialogs_.answerMessageBox(0);
  press("按钮_修改密码");
  EXPECT_EQ(lastAsked().title, "户部");
  EXPECT_EQ(lastAsked().text, "\n您将更改密码为：******\n修改密码需要小费100灵石。是否继续？");
  ASSERT_EQ(sink_.types(), std::vector<std::string>{"户部_修改密码"});
  EXPECT_EQ(sink_.sent[0].text("数据/新密码"), "新密码ab1");
  EXPECT_EQ(sink_.sent[0].text("数据/机器码"), kMachine);
  EXPECT_EQ(sink_.sent[0].text("数据/密码"), "secret") << "requests go on with the password of the sign-in";
}

TEST_F(ServiceWindowTest, TheTombCountsDownAndAsksOnTheThirtyFirstTick) {
  openService("古墓");
  press("按钮_探索古墓");
  EXPECT_EQ(tomb_.seconds, 30);
  Ticker& timer = service_->tombTimer();
  EXPECT_EQ(timer.period(), 1000);

  timer.fire();
  EXPECT_EQ(labelText(service_, "标签_计时用"), "正在探索古墓，请不要离开\n剩余：29秒。");
  // A second press while it counts changes nothing.
  press("按钮_探索古墓");
  EXPECT_EQ(lastAsked().title, "古墓");
  EXPECT_EQ(lastAsked().text, "您正在探索...");
  EXPECT_EQ(tomb_.seconds, 29);

  for (int tick = 2; tick <= 30; ++tick) timer.fire();
  EXPECT_EQ(labelText(service_, "标签_计时用"), "正在探索古墓，请不要离开\n剩余：0秒。");
  EXPECT_TRUE(sink_.sent.empty()) << "nothing before the 31st tick";
  timer.fire();
  EXPECT_EQ(sink_.types(), std::vector<std::string>{"古墓"});
  EXPECT_EQ(labelText(service_, "标签_计时用"), "");
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(tomb_.seconds, 0);

  press("按钮_探索古墓");
  EXPECT_EQ(tomb_.seconds, 30) << "idle again: a new exploration starts";
}

TEST_F(ServiceWindowTest, ClosingMidCountStopsTheTimerAndKeepsTheCountdown) {
  openService("古墓");
  press("按钮_探索古墓");
  for (int tick = 0; tick < 12; ++tick) service_->tombTimer().fire();
  EXPECT_EQ(tomb_.seconds, 18);
  QPointer<Ticker> timer = &service_->tombTimer();
  press("按钮_离开");
  EXPECT_FALSE(windows_.isOpen(WindowId::Service));
  EXPECT_TRUE(functionBarShown());
  EXPECT_TRUE(!timer || !timer->running());
  EXPECT_EQ(tomb_.seconds, 18);

  openService("古墓");
  const std::size_t asked = dialogs_.asked().size();
  press("按钮_探索古墓");
  ASSERT_EQ(dialogs_.asked().size(), asked + 1);
  EXPECT_EQ(lastAsked().text, "您正在探索...");
  EXPECT_FALSE(service_->tombTimer().running());
  EXPECT_TRUE(sink_.sent.empty());
}

TEST_F(ServiceWindowTest, EscapeLeavesLikeTheButton) {
  openService("百晓通");
  test::pressKey(service_, Qt::Key_Escape);
  EXPECT_FALSE(windows_.isOpen(WindowId::Service));
  EXPECT_TRUE(functionBarShown());
  EXPECT_EQ(main_.cloudLevel(), 255);
}

}  // namespace
}  // namespace qinglan
