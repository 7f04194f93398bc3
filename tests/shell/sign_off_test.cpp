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
    return {windows_, [this] { openLoginStandIn(&client_, windows_); }, [this](int ms) {
              waits_.push_back(ms);
              test::processEvents();
            },
            clock_};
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
  for (const Case& c : {Case{kErrorReset, "与服务器断开连接，错误代码：10054"},
                        Case{0, "与服务器断开连接，错误代码：0"}}) {
    new Form("游戏界面", WindowId::GameScreen, &client_, &windows_);
    handleConnectionClosed(context(), {c.code, SocketOperation::Receive, 2});
    EXPECT_FALSE(windows_.isOpen(WindowId::GameScreen));
    EXPECT_EQ(loginText("标签_连接信息"), QString(c.reason) + "\n\n时间：2024年3月5日21时7分9秒");
    windows_.close(WindowId::Login);
    test::processEvents();
  }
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
