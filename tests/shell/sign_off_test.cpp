#include "shell/sign_off.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "support/ui_driver.h"
#include "ui/form.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

// A stand-in login window with the controls the session's notices touch.
Form* openLoginStandIn(QWidget* client, WindowRegistry& windows) {
  auto* login = new Form("登陆注册", WindowId::Login, client, &windows);
  new QLabel("", login);
  login->findChild<QLabel*>()->setObjectName("标签_连接信息");
  auto* state = new QLabel("版本：2.2023.2.26.1\n状态：开启服务", login);
  state->setObjectName("标签_大区状态");
  for (const char* name : {"按钮_登录", "按钮_注册", "按钮_重试与更新"}) {
    auto* button = new QPushButton(login);
    button->setObjectName(name);
  }
  login->show();
  return login;
}

QString loginText(const char* name) { return test::findControlAs<QLabel>(name)->text(); }

class SignOffFixture : public ::testing::Test {
 protected:
  SignOffFixture() : clock_({2024, 3, 5, 21, 7, 9}) {
    client_.resize(1024, 768);
    client_.show();
  }

  SignOffContext context() {
    // Like the client's: an open login window is only brought forward.
    auto reopen = [this] {
      if (!windows_.isOpen(WindowId::Login)) openLoginStandIn(&client_, windows_);
    };
    return {windows_, reopen,
            [this](int ms) {
              waits_.push_back(ms);
              test::processEvents();
            },
            clock_, reopen};
  }

  WindowRegistry windows_;  // outlives the windows
  QWidget client_;
  FixedClock clock_;
  std::vector<int> waits_;
};

TEST_F(SignOffFixture, ClosesFeatureWindowsAndShowsTheReasonOnTheLoginWindow) {
  QPointer<Form> screen = new Form("游戏界面", WindowId::GameScreen, &client_, &windows_);
  QPointer<Form> bag = new Form("背包", WindowId::Bag, screen, &windows_);
  QPointer<Form> settings = new Form("设置", WindowId::Settings, &client_, &windows_);
  QPointer<Form> tip = new Form("提示框", WindowId::Tooltip, nullptr, &windows_);

  runSignOff(context(), "账号在别处登录");

  EXPECT_EQ(waits_, (std::vector<int>{1000, 1000}));
  EXPECT_FALSE(windows_.isOpen(WindowId::GameScreen));
  EXPECT_FALSE(windows_.isOpen(WindowId::Bag));
  EXPECT_TRUE(windows_.isOpen(WindowId::Settings));
  EXPECT_TRUE(windows_.isOpen(WindowId::Tooltip));
  ASSERT_TRUE(windows_.isOpen(WindowId::Login));
  EXPECT_EQ(loginText("标签_连接信息"), "账号在别处登录\n\n时间：2024年3月5日21时7分9秒");
  test::processEvents();
  EXPECT_TRUE(screen.isNull());
  delete tip;
}

// The load timer has not opened the login window by the end of the waits:
// the reason still lands on it, and the new window's greeting passes under.
TEST_F(SignOffFixture, AReasonWaitsForALoginWindowTheLoadTimerHasNotOpened) {
  SignOffContext late = context();
  late.reopenLogin = [] {};
  runSignOff(late, "您的账号已在别处登录，您已被迫下线。", NoticeKind::SignOff);
  ASSERT_TRUE(windows_.isOpen(WindowId::Login));
  showLoginNotice(windows_, "已连接青岚录练习区，祝道友仙途顺遂。", NoticeKind::Passing);
  EXPECT_EQ(loginText("标签_连接信息"), "您的账号已在别处登录，您已被迫下线。\n\n时间：2024年3月5日21时7分9秒");
}

TEST_F(SignOffFixture, RefusedConnectOnlyUpdatesTheLoginWindow) {
  Form* login = openLoginStandIn(&client_, windows_);
  login->findChild<QPushButton*>("按钮_重试与更新")->hide();
  new Form("游戏界面", WindowId::GameScreen, &client_, &windows_);

  handleConnectionClosed(context(), {kErrorRefused, SocketOperation::Connect, 1});

  EXPECT_TRUE(waits_.empty());
  EXPECT_TRUE(windows_.isOpen(WindowId::GameScreen));
  EXPECT_EQ(loginText("标签_连接信息"), "连接服务器失败！");
  EXPECT_FALSE(test::findControl("按钮_登录")->isVisible());
  EXPECT_FALSE(test::findControl("按钮_注册")->isVisible());
  auto* retry = test::findControlAs<QPushButton>("按钮_重试与更新");
  EXPECT_EQ(retry->text(), "重试");
  EXPECT_TRUE(retry->isVisible());
}

TEST_F(SignOffFixture, RefusedConnectWithoutALoginWindowDoesNothing) {
  handleConnectionClosed(context(), {kErrorRefused, SocketOperation::Connect, 1});
  EXPECT_FALSE(windows_.isOpen(WindowId::Login));
  EXPECT_TRUE(waits_.empty());
}

TEST_F(SignOffFixture, AnyOtherCloseSignsOffWithTheCode) {
  struct Case {
    int code;
    const char* reason;
  };
  for (const Case& c :
       {Case{kErrorReset, "与服务器断开连接，错误代码：10054"}, Case{0, "与服务器断开连接，错误代码：0"}}) {
    new Form("游戏界面", WindowId::GameScreen, &client_, &windows_);
    handleConnectionClosed(context(), {c.code, SocketOperation::Receive, 2});
    EXPECT_FALSE(windows_.isOpen(WindowId::GameScreen));
    EXPECT_EQ(loginText("标签_连接信息"), QString(c.reason) + "\n\n时间：2024年3月5日21时7分9秒");
    windows_.close(WindowId::Login);
    test::processEvents();
  }
}

// After a sign-off the reopened login window reconnects: its zone check,
// the close of its own stop and the zone's greeting must not hide the
// reason. A new sign-off, or the player acting, replaces it.
TEST_F(SignOffFixture, ASignOffReasonStaysUntilThePlayerActs) {
  const QString reason = "您的账号已在别处登录\n\n时间：2024年3月5日21时7分9秒";
  struct Case {
    const char* what;
    std::function<void()> then;
    QString shown;
    bool held;  // still a sign-off's reason
  } cases[] = {
      {"a passing text", [&] { showLoginNotice(windows_, "正在读取大区信息...", NoticeKind::Passing); }, reason, true},
      {"the close of the client's own stop",
       [&] {
         handleConnectionClosed(context(), {0, SocketOperation::Close, 3});
       },
       reason, true},
      {"a refused reconnect",
       [&] {
         handleConnectionClosed(context(), {kErrorRefused, SocketOperation::Connect, 4});
       },
       reason, true},
      {"the server ending the connection",
       [&] {
         handleConnectionClosed(context(), {0, SocketOperation::Receive, 3});
       },
       "与服务器断开连接，错误代码：0\n\n时间：2024年3月5日21时7分9秒", true},
      {"the player acting, then a passing text",
       [&] {
         releaseSignOffNotice(windows_.find(WindowId::Login));
         showLoginNotice(windows_, "大区信息获取成功。", NoticeKind::Passing);
       },
       "大区信息获取成功。", false},
  };
  for (const Case& c : cases) {
    runSignOff(context(), "您的账号已在别处登录");
    ASSERT_EQ(loginText("标签_连接信息"), reason) << c.what;
    c.then();
    EXPECT_EQ(loginText("标签_连接信息"), c.shown) << c.what;
    EXPECT_EQ(holdsSignOffNotice(windows_.find(WindowId::Login)), c.held) << c.what;
    windows_.close(WindowId::Login);
    test::processEvents();
  }
}

TEST_F(SignOffFixture, WithoutASignOffReasonTheOwnStopShowsItsCode) {
  openLoginStandIn(&client_, windows_);
  showLoginNotice(windows_, "初始化完成", NoticeKind::Passing);
  handleConnectionClosed(context(), {0, SocketOperation::Close, 3});
  EXPECT_EQ(loginText("标签_连接信息"), "与服务器断开连接，错误代码：0\n\n时间：2024年3月5日21时7分9秒");
  // Passing: the greeting of the new connection replaces it.
  showLoginNotice(windows_, "已连接", NoticeKind::Passing);
  EXPECT_EQ(loginText("标签_连接信息"), "已连接");
}

TEST_F(SignOffFixture, HandshakeShowsLatencyAndTheButtonsOnlyWithTheLoginWindow) {
  bool connected = false;
  handleHandshake(windows_, connected, std::chrono::milliseconds(23));
  EXPECT_FALSE(connected);  // no login window: nothing changes

  Form* login = openLoginStandIn(&client_, windows_);
  login->findChild<QPushButton*>("按钮_登录")->hide();
  login->findChild<QPushButton*>("按钮_注册")->hide();
  handleHandshake(windows_, connected, std::chrono::microseconds(1234500));
  EXPECT_TRUE(connected);
  EXPECT_EQ(loginText("标签_大区状态"), "版本：2.2023.2.26.1\n状态：开启服务   延迟：1234ms");
  EXPECT_TRUE(test::findControl("按钮_登录")->isVisible());
  EXPECT_TRUE(test::findControl("按钮_注册")->isVisible());
}

}  // namespace
}  // namespace qinglan
