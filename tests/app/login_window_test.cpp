// The login window in the running client, driven by control name, against a
// loopback web API and a loopback game server with scripted replies.

#include "account/login_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <condition_variable>
#include <mutex>

#include "login_client.h"
#include "protocol/json_document.h"
#include "protocol/wire_codec.h"
#include "shell/main_window.h"
#include "startup/build_info.h"
#include "startup/machine_code.h"
#include "startup/password_protection.h"
#include "support/fake_zone.h"
#include "support/loopback_http_server.h"
#include "ui/edit_box.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

using Asked = test::ScriptedDialogs::Asked;
using test::control;

const DateTime kNow{2024, 3, 5, 21, 7, 9};
constexpr const char* kTime = "\n\n时间：2024年3月5日21时7分9秒";
constexpr const char* kGreeting = "已连接练习区";
constexpr const char* kAnnouncement = "【公告】\n欢迎各位道友";

std::string agreementText() {
  std::string text = "青岚录软件使用协议\r\n";
  for (int i = 1; i <= 120; ++i) text += "第" + std::to_string(i) + "条 道友须知，请勿外挂。\r\n";
  return text;
}

// The maker's web API as the login window reads it.
class FakeWeb {
 public:
  struct Listed {
    std::string name;
    int port;
  };

  FakeWeb() : server_([this](httplib::Server& s) { routes(s); }) {}
  ~FakeWeb() { release(); }

  std::string base() const { return server_.base(); }
  void list(std::vector<Listed> zones) {
    std::lock_guard lock(mutex_);
    zones_ = std::move(zones);
  }
  void publish(std::string digest) {
    std::lock_guard lock(mutex_);
    digest_ = std::move(digest);
  }
  // Announcement requests wait until released.
  void holdAnnouncement() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      holding_ = false;
    }
    released_.notify_all();
  }
  int announcementsAsked() const {
    std::lock_guard lock(mutex_);
    return announcementsAsked_;
  }

 private:
  void routes(httplib::Server& server) {
    server.Get("/index/api/gg", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++announcementsAsked_;
      released_.wait_for(lock, std::chrono::seconds(20), [this] { return !holding_; });
      res.set_content(kAnnouncement, "text/plain; charset=utf-8");
    });
    server.Get("/index/api/qu", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      std::string list;
      for (std::size_t k = 0; k < zones_.size(); ++k) {
        JsonDocument zone;
        zone.setText("id", std::to_string(k + 1));
        zone.setText("区名", zones_[k].name);
        zone.setText("IP", "127.0.0.1");
        zone.setText("端口", std::to_string(zones_[k].port));
        zone.setText("版本号", "2.2023.2.26.1");
        list += (list.empty() ? "" : ",") + zone.toText();
      }
      res.set_content("[" + list + "]", "application/json");
    });
    server.Get("/yz.php", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      JsonDocument page;
      page.setText("服务状态", "开启服务");
      page.setText("版本/1024/MD5", digest_);
      res.set_content(page.toText(), "application/json");
    });
    server.Get("/xianyun/xieyi.txt", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(agreementText(), "text/plain; charset=utf-8");
    });
  }

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
  int announcementsAsked_ = 0;
  std::vector<Listed> zones_;
  std::string digest_ = buildDigest();
  test::LoopbackHttpServer server_;  // last: its handlers use the members above
};

// A port on which nothing listens.
int refusingPort() {
  test::LoopbackHttpServer gone([](httplib::Server&) {});
  return gone.port();
}

QString text(const char* label) { return control<QLabel>(label)->text(); }

class LoginWindowTest : public ::testing::Test {
 protected:
  LoginWindowTest() : clock_(kNow), zone_(clock_), client_(clock_) {
    zone_.greetWith("连接", kGreeting);
    web_.list({{"闲云一区", zone_.port()}});
    client_.useWebHost(web_.base());
  }

  // Started, agreement accepted before, connected to the zone.
  void startConnected(bool agreed = true) {
    if (agreed) client_.setSetting("协议", "协议", "同意");
    client_.start();
    ASSERT_TRUE(test::waitForSignInButtons());
  }

  void fill(const QString& account, const QString& password) {
    control<EditBox>("编辑框_账号")->setText(account);
    control<EditBox>("编辑框_密码")->setText(password);
  }

  const Asked& lastAsked() const { return client_.dialogs.asked().back(); }
  std::size_t askedCount() const { return client_.dialogs.asked().size(); }
  bool waitForAsked(std::size_t count) {
    return test::waitFor([&] { return askedCount() >= count; }, std::chrono::seconds(10));
  }

  std::vector<std::string> requests(std::string_view type) const {
    return test::requestsOfType(zone_.requests(), type);
  }

  // The zone received exactly one request of the type, with the typed
  // account and password and this computer's machine code.
  void expectOneSent(std::string_view type, const std::string& account, const std::string& password) {
    const auto sent = test::requestsOfType(zone_.waitForRequests(1), type);
    ASSERT_EQ(sent.size(), 1u) << type;
    const JsonDocument request = JsonDocument::fromText(sent[0]);
    EXPECT_EQ(request.text("数据/账号"), account);
    EXPECT_EQ(request.text("数据/密码"), password);
    EXPECT_EQ(request.text("数据/机器码"), machineCode());
  }

  void signIn(const QString& account, const QString& password) {
    fill(account, password);
    test::click(control("按钮_登录"));
  }

  FixedClock clock_;
  test::FakeZone zone_;
  FakeWeb web_;
  test::LoginClient client_;
};

TEST_F(LoginWindowTest, OpensWithTheAnnouncementTheZoneAndItsLatency) {
  startConnected(false);
  LoginWindow* login = client_.window();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->objectName(), "登陆注册");
  EXPECT_EQ(login->geometry(), QRect(0, 0, 1024, 768));
  EXPECT_TRUE(client_.app().state().connected);

  EXPECT_EQ(text("标签_公告"), kAnnouncement);
  EXPECT_EQ(control<QComboBox>("组合框_选择大区")->currentText(), "闲云一区");
  const QString status = text("标签_大区状态");
  EXPECT_TRUE(
      status.startsWith("服务端版本：2.2023.2.26.1    客户端版本：2.2023.2.26.1\n服务器状态：开启服务   延迟："))
      << status.toStdString();
  EXPECT_TRUE(status.endsWith("ms"));
  ASSERT_TRUE(test::waitFor([] { return text("标签_连接信息") == kGreeting; }));
  EXPECT_TRUE(control("按钮_重试与更新")->isHidden());

  EXPECT_EQ(control<EditBox>("编辑框_账号")->text(), "请输入账号密码");
  EXPECT_EQ(control<EditBox>("编辑框_密码")->text(), "");
  EXPECT_FALSE(control<QCheckBox>("选择框_协议")->isChecked());
  for (const char* hidden : {"编辑框_协议", "滚动条_协议显示", "按钮_同意"}) EXPECT_TRUE(control(hidden)->isHidden());
  EXPECT_TRUE(test::waitFor([] { return !control<TextBox>("编辑框_协议")->toPlainText().isEmpty(); }));
  EXPECT_TRUE(client_.dialogs.asked().empty());
}

TEST_F(LoginWindowTest, ClientChecksRefuseWithTheirTextsAndSendNothing) {
  startConnected(false);
  struct Case {
    const char* account;
    const char* password;
    const char* loginTitle;
    const char* loginText;
    const char* registerTitle;
    const char* registerText;
  };
  const char* agreementFirst = "请先阅读并同意软件使用协议。";
  const Case unticked[] = {
      {"player1", "pw", "提示", agreementFirst, "提示", agreementFirst},
      {"", "", "提示", agreementFirst, "提示", agreementFirst},
  };
  const Case ticked[] = {
      {"", "pw", "登陆提示", "账号和密码输入不能为空，请输入账号密码后重试。", "注册提示", "账号和密码不能为空。"},
      {"player1", "", "登陆提示", "账号和密码输入不能为空，请输入账号密码后重试。", "注册提示", "账号和密码不能为空。"},
      // The hint is no account.
      {"请输入账号密码", "pw", "登陆提示", "账号和密码输入不能为空，请输入账号密码后重试。", "注册提示",
       "账号和密码不能为空。"},
      {"a_b", "pw", "登陆提示", "账号包含不可用字符，请重新输入。", "注册提示", "账号只能为中文、英文、数字组合。"},
      {"青岚 1", "pw", "登陆提示", "账号包含不可用字符，请重新输入。", "注册提示", "账号只能为中文、英文、数字组合。"},
  };
  auto check = [&](const Case& c) {
    fill(c.account, c.password);
    test::click(control("按钮_登录"));
    ASSERT_FALSE(client_.dialogs.asked().empty());
    EXPECT_EQ(lastAsked().title, c.loginTitle) << c.account;
    EXPECT_EQ(lastAsked().text, c.loginText) << c.account;
    EXPECT_EQ(lastAsked().options, QStringList{"确认"});
    test::click(control("按钮_注册"));
    EXPECT_EQ(lastAsked().title, c.registerTitle) << c.account;
    EXPECT_EQ(lastAsked().text, c.registerText) << c.account;
    EXPECT_TRUE(control("按钮_注册")->isVisible());
    EXPECT_TRUE(control("分组框_登录注册")->isVisible());
  };
  for (const Case& c : unticked) check(c);

  // Read to the end and accepted.
  test::click(control("按钮_协议"));
  control<QScrollBar>("滚动条_协议显示")->setValue(100);
  test::click(control("按钮_同意"));
  ASSERT_TRUE(control<QCheckBox>("选择框_协议")->isChecked());
  for (const Case& c : ticked) check(c);

  // A full-width comma is a character of registration only.
  fill("青岚，", "pw");
  test::click(control("按钮_登录"));
  EXPECT_EQ(lastAsked().text, "账号包含不可用字符，请重新输入。");

  EXPECT_TRUE(requests("登录").empty());
  EXPECT_TRUE(requests("注册").empty());
  EXPECT_EQ(client_.setting("设置", "账户"), "");
  EXPECT_EQ(client_.app().state().credentials.account, "");
}

TEST_F(LoginWindowTest, TheAgreementMustBeReadToTheEndAndAccepted) {
  startConnected(false);
  ASSERT_TRUE(test::waitFor([] { return !control<TextBox>("编辑框_协议")->toPlainText().isEmpty(); }));
  auto* tick = control<QCheckBox>("选择框_协议");
  auto* box = control<TextBox>("编辑框_协议");
  auto* bar = control<QScrollBar>("滚动条_协议显示");
  auto* agree = control("按钮_同意");

  // Ticking unread: unticked again and offered; "取消" leaves it closed.
  client_.dialogs.answerMessageBox(1);
  test::click(tick);
  EXPECT_FALSE(tick->isChecked());
  EXPECT_EQ(lastAsked().title, "提示");
  EXPECT_EQ(lastAsked().text, "您还没有阅读完使用协议，是否查看？");
  EXPECT_EQ(lastAsked().options, (QStringList{"查看", "取消"}));
  EXPECT_TRUE(box->isHidden());

  // "查看" shows it with the bar against its right edge.
  test::click(tick);
  EXPECT_FALSE(tick->isChecked());
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->geometry(), QRect(160, 92, 704, 572));
  EXPECT_EQ(bar->geometry().left(), 864);
  EXPECT_EQ(bar->geometry().top(), 92);
  EXPECT_EQ(bar->geometry().height(), 572);
  EXPECT_TRUE(agree->isHidden());

  // The bar moves the text; 同意 shows once its last line is in view,
  // which for this text is well before 96.
  bar->setValue(50);
  const int middle = box->verticalScrollBar()->value();
  EXPECT_GT(middle, 0);
  EXPECT_TRUE(agree->isHidden());
  bar->setValue(90);
  EXPECT_EQ(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum()) << "the end is in view";
  EXPECT_TRUE(agree->isVisible());
  EXPECT_GT(box->verticalScrollBar()->value(), middle);
  bar->setValue(97);
  EXPECT_FALSE(tick->isChecked());  // reaching the end is not accepting

  // The wheel: towards the player two down, away two up, within 0 to 100.
  auto wheel = [&](int delta) {
    QWheelEvent event(QPointF(10, 10), box->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box->viewport(), &event);
    return bar->value();
  };
  EXPECT_EQ(wheel(-120), 99);
  EXPECT_EQ(wheel(-120), 100);
  EXPECT_EQ(wheel(-120), 100);
  EXPECT_EQ(wheel(120), 98);

  test::click(agree);
  EXPECT_TRUE(tick->isChecked());
  EXPECT_TRUE(client_.window()->agreement().read);
  for (QWidget* hidden : {static_cast<QWidget*>(box), static_cast<QWidget*>(bar), agree})
    EXPECT_TRUE(hidden->isHidden());

  // Once read, unticking and ticking need no question.
  const std::size_t asked = askedCount();
  test::click(tick);
  EXPECT_FALSE(tick->isChecked());
  test::click(tick);
  EXPECT_TRUE(tick->isChecked());
  EXPECT_EQ(askedCount(), asked);

  // 按钮_协议 shows it again, with 同意 because the box is ticked, and hides it.
  test::click(control("按钮_协议"));
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(agree->isVisible());
  test::click(control("按钮_协议"));
  EXPECT_TRUE(box->isHidden());
  EXPECT_TRUE(agree->isHidden());

  // The text covers the login form; its own close button puts it away.
  test::click(control("按钮_协议"));
  ASSERT_TRUE(control("按钮_关闭协议")->isVisible());
  test::click(control("按钮_关闭协议"));
  for (QWidget* hidden : {static_cast<QWidget*>(box), static_cast<QWidget*>(bar), agree, control("按钮_关闭协议")})
    EXPECT_TRUE(hidden->isHidden());
  EXPECT_TRUE(control("按钮_登录")->isVisible());
}

TEST_F(LoginWindowTest, RegistrationIsConfirmedFirst) {
  startConnected();
  fill("青岚01", "pw1");

  // "让我再看看": nothing sent, the button back.
  client_.dialogs.answerMessageBox(1);
  test::click(control("按钮_注册"));
  EXPECT_EQ(lastAsked().title, "确认注册信息：");
  EXPECT_EQ(lastAsked().text, "账号：青岚01\n密码：pw1\n请确定注册信息没有错误，一台电脑一个IP只能注册一次！");
  EXPECT_EQ(lastAsked().options, (QStringList{"我已确认", "让我再看看"}));
  EXPECT_TRUE(control("按钮_注册")->isVisible());

  // "我已确认": sent, the button hidden until the answer.
  test::click(control("按钮_注册"));
  expectOneSent("注册", "青岚01", "pw1");
  EXPECT_TRUE(control("按钮_注册")->isHidden());

  const std::size_t asked = askedCount();
  ASSERT_TRUE(zone_.send("注册", "注册成功，请牢记您的账号和密码。"));
  ASSERT_TRUE(waitForAsked(asked + 1));
  EXPECT_EQ(lastAsked().title, "注册提示");
  EXPECT_EQ(lastAsked().text, "注册成功，请牢记您的账号和密码。");
  EXPECT_TRUE(control("按钮_注册")->isVisible());

  // Registering remembers nothing and signs nobody in.
  EXPECT_EQ(client_.setting("设置", "账户"), "");
  EXPECT_EQ(client_.app().state().credentials.account, "");
  EXPECT_TRUE(client_.window() != nullptr);
}

TEST_F(LoginWindowTest, SigningInSendsTheTypedValuesAndRemembersThem) {
  startConnected();
  signIn("青岚01", "秘密pw9");
  EXPECT_EQ(text("标签_连接信息"), "正在进行登录验证...");
  EXPECT_TRUE(control("分组框_登录注册")->isHidden());

  expectOneSent("登录", "青岚01", "秘密pw9");
  EXPECT_EQ(client_.app().state().credentials.account, "青岚01");
  EXPECT_EQ(client_.app().state().credentials.password, "秘密pw9");

  EXPECT_EQ(client_.setting("设置", "账户"), "青岚01");
  EXPECT_EQ(client_.setting("设置", "大区"), "闲云一区");
  EXPECT_EQ(client_.setting("协议", "协议"), "同意");
  const std::string stored = client_.setting("设置", "密码");
  EXPECT_TRUE(stored.starts_with("qlx1:")) << stored;
  EXPECT_EQ(stored.find("秘密pw9"), std::string::npos);
  struct stat key {};
  ASSERT_EQ(::stat((client_.keys.path() / "qinglan" / "password.key").c_str(), &key), 0);
  EXPECT_EQ(key.st_mode & 0777, 0600u);

  // The next window fills the boxes from what was remembered.
  client_.app().windows().close(WindowId::Login);
  test::processEvents();
  client_.app().login().openLogin();
  EXPECT_EQ(control<EditBox>("编辑框_账号")->text(), "青岚01");
  EXPECT_EQ(control<EditBox>("编辑框_密码")->text(), "秘密pw9");
  EXPECT_EQ(client_.window()->zoneText(), "闲云一区");
  EXPECT_TRUE(control<QCheckBox>("选择框_协议")->isChecked());
}

TEST_F(LoginWindowTest, RememberedPasswordsOfOtherFormsAndKeys) {
  test::TempDir otherUser;
  const std::string foreign = protectPassword("别人的", otherUser.path()).value();
  struct Case {
    std::string stored;
    QString shown;
  };
  const Case cases[] = {
      {"旧密码", "旧密码"},  // an older client's plain value
      {foreign, ""},         // sealed under a key this user does not have
      {"qlx1:not-base64", ""},
  };
  // Each window is left connected before the next, so no reconnect of one
  // window meets the closing of another.
  auto reopenWith = [&](const std::string& stored) {
    client_.setSetting("设置", "密码", stored);
    client_.app().windows().close(WindowId::Login);
    test::processEvents();
    client_.app().login().openLogin();
    return test::waitForSignInButtons();
  };
  startConnected();
  for (const Case& c : cases) {
    ASSERT_TRUE(reopenWith(c.stored));
    EXPECT_EQ(control<EditBox>("编辑框_密码")->text(), c.shown) << c.stored;
  }

  // The plain value is replaced by the protected form at the next attempt.
  ASSERT_TRUE(reopenWith("旧密码"));
  control<EditBox>("编辑框_账号")->setText("player1");
  test::click(control("按钮_登录"));
  const std::string stored = client_.setting("设置", "密码");
  EXPECT_TRUE(stored.starts_with("qlx1:"));
  EXPECT_EQ(revealPassword(stored, client_.keys.path() / "qinglan"), "旧密码");
}

struct AnswerCase {
  const char* answer;
  NextScreen next;  // None: refused
};

class LoginAnswerTest : public LoginWindowTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(LoginAnswerTest, TheAnswerOpensTheNextScreenOrRefuses) {
  const AnswerCase& c = GetParam();
  startConnected();
  zone_.replyTo("登录", {{"登录", c.answer}});
  signIn("player1", "pw");
  if (c.next == NextScreen::None) {
    ASSERT_TRUE(test::waitFor([&] { return control("分组框_登录注册")->isVisible(); }));
    EXPECT_EQ(lastAsked().title, "登陆提示");
    EXPECT_EQ(lastAsked().text, c.answer);
    EXPECT_NE(client_.window(), nullptr);
    EXPECT_EQ(client_.gameScreens + client_.characterCreations, 0);
    return;
  }
  ASSERT_TRUE(test::waitFor([&] { return client_.gameScreens + client_.characterCreations == 1; }));
  EXPECT_EQ(client_.app().state().nextScreen, c.next);
  EXPECT_EQ(client_.gameScreens, c.next == NextScreen::GameScreen ? 1 : 0);
  test::processEvents();
  EXPECT_FALSE(client_.app().windows().isOpen(WindowId::Login));
  EXPECT_TRUE(client_.dialogs.asked().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, LoginAnswerTest,
                         ::testing::Values(AnswerCase{"登陆成功", NextScreen::GameScreen},
                                           AnswerCase{"暂无角色", NextScreen::CharacterCreation},
                                           AnswerCase{"账号或密码错误，请重新输入。", NextScreen::None}));

TEST_F(LoginWindowTest, AnUnansweredSignInIsLeftByPickingTheZoneAgain) {
  startConnected();
  signIn("player1", "pw");
  ASSERT_EQ(test::requestsOfType(zone_.waitForRequests(1), "登录").size(), 1u);
  EXPECT_TRUE(control("分组框_登录注册")->isHidden());

  // The player picks the same zone again: reconnected, with the panel back.
  auto* zones = control<QComboBox>("组合框_选择大区");
  emit zones->activated(zones->currentIndex());
  EXPECT_TRUE(control("分组框_登录注册")->isVisible());
  EXPECT_TRUE(control("按钮_登录")->isHidden());
  ASSERT_TRUE(test::waitFor([&] { return zone_.connections() == 2; }, std::chrono::seconds(10)));
  EXPECT_TRUE(test::waitForSignInButtons());
}

TEST_F(LoginWindowTest, ARefusalAfterTheWindowClosedShowsNothing) {
  startConnected();
  client_.app().windows().close(WindowId::Login);
  test::processEvents();
  ASSERT_TRUE(zone_.send("登录", "账号或密码错误，请重新输入。"));
  // Messages are handled in order: once this one is stored, the refusal is through.
  ASSERT_TRUE(zone_.send("挂机", "marker"));
  ASSERT_TRUE(test::waitFor([&] { return client_.app().state().inbound.idle == "marker"; }));
  EXPECT_TRUE(client_.dialogs.asked().empty());
  EXPECT_FALSE(client_.app().windows().isOpen(WindowId::Login));
}

TEST_F(LoginWindowTest, ASignOffWhileSignedInShowsTheReasonOnANewLoginWindow) {
  startConnected();
  zone_.replyTo("登录", {{"登录", "登陆成功"}});
  signIn("player1", "pw");
  ASSERT_TRUE(test::waitFor([&] { return client_.gameScreens == 1; }));
  test::processEvents();
  ASSERT_EQ(client_.window(), nullptr);

  // The new window's zone fetch waits, so the reason stays to be read.
  web_.holdAnnouncement();
  const int fetches = web_.announcementsAsked();
  ASSERT_TRUE(zone_.send("下线", "您的账号已在别处登录，您已被迫下线。"));
  ASSERT_TRUE(test::waitFor(
      [] {
        auto* info = control<QLabel>("标签_连接信息");
        return info && info->text() == QString("您的账号已在别处登录，您已被迫下线。") + kTime;
      },
      std::chrono::seconds(10)));
  EXPECT_NE(client_.window(), nullptr);
  EXPECT_EQ(web_.announcementsAsked(), fetches + 1);

  // The fetch then finds the old connection open: it is stopped (a sign-off
  // with code 0, which passes) and the zone connected again. Neither the
  // fetch's texts nor the new connection's greeting hide the reason.
  web_.release();
  ASSERT_TRUE(test::waitFor([&] { return zone_.connections() == 2; }, std::chrono::seconds(10)));
  EXPECT_TRUE(test::waitForSignInButtons());
  const std::size_t boxes = client_.dialogs.asked().size();
  ASSERT_TRUE(zone_.send("注册", "之后"));  // behind the greeting on the new connection
  ASSERT_TRUE(test::waitFor([&] { return client_.dialogs.asked().size() == boxes + 1; }));
  EXPECT_EQ(text("标签_连接信息"), QString("您的账号已在别处登录，您已被迫下线。") + kTime);
}

TEST_F(LoginWindowTest, ARefusedConnectOffersRetry) {
  web_.list({{"闲云一区", refusingPort()}});
  client_.start();
  ASSERT_TRUE(test::waitFor(
      [] {
        auto* info = control<QLabel>("标签_连接信息");
        return info && info->text() == "连接服务器失败！";
      },
      std::chrono::seconds(10)));
  auto* retry = control<QPushButton>("按钮_重试与更新");
  EXPECT_TRUE(retry->isVisible());
  EXPECT_EQ(retry->text(), "重试");
  EXPECT_TRUE(control("按钮_登录")->isHidden());
  EXPECT_TRUE(control("按钮_注册")->isHidden());
  EXPECT_EQ(client_.app().windows().isOpen(WindowId::Login), true);

  // 重试: the list is fetched again and the zone box keeps its zone.
  web_.list({{"闲云一区", zone_.port()}});
  test::click(retry);
  EXPECT_TRUE(retry->isHidden());
  EXPECT_EQ(control<QComboBox>("组合框_选择大区")->count(), 0);
  ASSERT_TRUE(test::waitForSignInButtons());
  EXPECT_EQ(control<QComboBox>("组合框_选择大区")->count(), 1);
  EXPECT_EQ(client_.window()->zoneText(), "闲云一区");
  EXPECT_TRUE(zone_.waitForClient());  // the zone may see the connection a moment after the client
  EXPECT_EQ(zone_.connections(), 1);
}

TEST_F(LoginWindowTest, PickingAnotherZoneStopsAndConnectsAgain) {
  // The second zone sends no greeting, so the sign-off's text stays.
  test::FakeZone quiet(clock_);
  web_.list({{"闲云一区", zone_.port()}, {"体验服", quiet.port()}});
  startConnected();
  auto* zones = control<QComboBox>("组合框_选择大区");
  ASSERT_EQ(zones->count(), 2);
  ASSERT_TRUE(test::waitFor([] { return text("标签_连接信息") == kGreeting; }));

  zones->setFocus();
  test::pressKey(zones, Qt::Key_Down);
  EXPECT_EQ(client_.window()->zoneText(), "体验服");
  EXPECT_TRUE(control("按钮_登录")->isHidden());
  EXPECT_FALSE(client_.app().state().connected);
  ASSERT_TRUE(test::waitFor([&] { return quiet.connections() == 1 && control("按钮_登录")->isVisible(); },
                            std::chrono::seconds(10)));
  EXPECT_EQ(text("标签_连接信息"), "与服务器断开连接，错误代码：0" + QString(kTime));
  EXPECT_TRUE(client_.app().state().connected);
}

TEST_F(LoginWindowTest, UpdateStartsOnlyTheKnownUpdater) {
  web_.publish("0123456789abcdef0123456789abcdef");
  client_.start();
  auto* update = control<QPushButton>("按钮_重试与更新");
  ASSERT_TRUE(test::waitFor([&] { return update->isVisible(); }, std::chrono::seconds(10)));
  EXPECT_EQ(update->text(), "更新");
  EXPECT_EQ(text("标签_连接信息"), "本地程序与服务端程序不一致，请更新。");
  EXPECT_EQ(zone_.connections(), 0);

  const std::filesystem::path updater = client_.run.path() / "更新程序";
  ServiceSettings& service = client_.app().state().service;
  struct Case {
    const char* what;
    std::optional<std::string> file;  // none: no file; "/" : a folder
    std::string digest;
    const char* refusal;  // null: started
  };
  const Case cases[] = {
      {"missing", std::nullopt, md5Hex("v1"), "更新程序不存在，请重新下载！"},
      {"a folder", "/", md5Hex("v1"), "更新程序不存在，请重新下载！"},
      {"altered", "v1 changed", md5Hex("v1"), "更新程序被修改，请重新下载！"},
      {"no digest accepts none", "v1", "", "更新程序被修改，请重新下载！"},
      {"the known one", "v1", md5Hex("v1"), nullptr},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(updater);
    if (c.file == "/")
      std::filesystem::create_directory(updater);
    else if (c.file)
      client_.run.write("更新程序", *c.file);
    service.updaterDigest = c.digest;
    const std::size_t asked = askedCount();
    const std::size_t pages = client_.launcher.pages.size();
    client_.launcher.started.clear();
    test::click(update);
    if (c.refusal) {
      ASSERT_EQ(askedCount(), asked + 1) << c.what;
      EXPECT_EQ(lastAsked().kind, Asked::Kind::SystemMessage);
      EXPECT_EQ(lastAsked().text, c.refusal) << c.what;
      EXPECT_EQ(lastAsked().title, "异常的错误");
      EXPECT_EQ(lastAsked().icon, SystemIcon::Error);
      ASSERT_EQ(client_.launcher.pages.size(), pages + 1) << c.what;
      EXPECT_EQ(client_.launcher.pages.back(), service.updatePage);
      EXPECT_TRUE(client_.launcher.started.empty()) << c.what;
    } else {
      EXPECT_EQ(askedCount(), asked);
      ASSERT_EQ(client_.launcher.started.size(), 1u);
      EXPECT_EQ(client_.launcher.started[0].program, updater);
      // The updater learns which client to replace, where the zone that
      // asked publishes the new one, and which process to end.
      std::string error;
      const auto request = parseUpdaterArguments(client_.launcher.started[0].arguments, error);
      ASSERT_TRUE(request) << error;
      EXPECT_EQ(request->client, client_.app().paths().program);
      EXPECT_EQ(request->source, web_.base() + "/yz.php?type=系统数据");
      EXPECT_EQ(request->downloadPage, service.updatePage);
      EXPECT_EQ(request->runDir, client_.run.path());
      EXPECT_EQ(request->clientPid, ::getpid());
    }
  }
}

TEST_F(LoginWindowTest, TabEnterAndTheAccountHint) {
  client_.setSetting("设置", "密码", "pw123");
  startConnected(false);
  client_.app().mainWindow().activateWindow();
  QApplication::setActiveWindow(&client_.app().mainWindow());
  auto* account = control<EditBox>("编辑框_账号");
  auto* password = control<EditBox>("编辑框_密码");
  ASSERT_EQ(account->text(), "请输入账号密码");

  account->setFocus();
  ASSERT_TRUE(test::waitFor([&] { return account->hasFocus(); }));
  EXPECT_EQ(account->text(), "");
  test::typeText(account, "abc");
  password->setCursorPosition(0);
  test::pressKey(account, Qt::Key_Tab);
  EXPECT_TRUE(password->hasFocus());
  EXPECT_EQ(password->cursorPosition(), 5);
  account->setCursorPosition(0);
  test::pressKey(password, Qt::Key_Tab);
  EXPECT_TRUE(account->hasFocus());
  EXPECT_EQ(account->cursorPosition(), 3);
  EXPECT_EQ(account->text(), "abc");

  // Enter in the password box signs in (here: refused, the agreement unread).
  test::pressKey(password, Qt::Key_Return);
  ASSERT_FALSE(client_.dialogs.asked().empty());
  EXPECT_EQ(lastAsked().text, "请先阅读并同意软件使用协议。");
}

TEST_F(LoginWindowTest, AWindowClosedDuringItsDownloadsIsLeftAlone) {
  web_.holdAnnouncement();
  client_.start();
  ASSERT_TRUE(test::waitFor([&] { return web_.announcementsAsked() == 1; }));
  client_.app().windows().close(WindowId::Login);
  test::processEvents();
  web_.release();
  ASSERT_TRUE(test::waitFor([&] { return client_.app().login().downloadsRunning() == 0; }, std::chrono::seconds(10)));
  test::processEvents();
  EXPECT_FALSE(client_.app().windows().isOpen(WindowId::Login));
  // Without its window the zone box names no zone, so nothing connects.
  EXPECT_EQ(zone_.connections(), 0);
}

}  // namespace
}  // namespace qinglan
