#include "app/client_app.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/game_screen_wiring.h"
#include "core/server_session.h"
#include "core/worker_tally.h"
#include "protocol/clock.h"
#include "protocol/pack_framer.h"
#include "protocol/random.h"
#include "protocol/wire_codec.h"
#include "shell/main_window.h"
#include "startup/single_instance.h"
#include "support/fake_zone.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/boxes.h"
#include "ui/form.h"
#include "ui/qt_ui_side.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

using Asked = test::ScriptedDialogs::Asked;

class ClientStart : public ::testing::Test {
 protected:
  ClientStart() : clock_({2024, 3, 5, 21, 7, 9}) {}

  ClientOptions options() const {
    return {run_.path().toStdString(), QDir(run_.path()).filePath("lock").toStdString()};
  }
  void writeSettings(const char* text) {
    Settings settings = Settings::inRunDirectory(run_.path().toStdString());
    std::string_view all(text);
    while (!all.empty()) {
      auto end = all.find('\n');
      std::string_view line = all.substr(0, end);
      auto eq = line.find('=');
      settings.write("设置", line.substr(0, eq), line.substr(eq + 1));
      all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
    }
  }
  std::unique_ptr<ClientApp> makeClient() {
    // Waits shortened to a few event-loop rounds; the load timer's 1 ms tick
    // still comes due within them.
    auto shortWait = [](int) { test::waitFor([] { return false; }, std::chrono::milliseconds(30)); };
    auto client = std::make_unique<ClientApp>(options(), ClientSeams{&dialogs_, &clock_, nullptr, shortWait});
    client->hooks().openLogin = [this, app = client.get()] {
      ++loginOpened_;
      auto* login = new Form("登陆注册", WindowId::Login, app->mainWindow().windowLayer(), &app->windows());
      auto* label = new QLabel(login);
      label->setObjectName("标签_连接信息");
      login->show();
    };
    return client;
  }

  QTemporaryDir run_;
  test::ScriptedDialogs dialogs_;
  FixedClock clock_;
  int loginOpened_ = 0;
};

TEST_F(ClientStart, ASecondCopyIsRefused) {
  SingleInstance first(options().lockDir);
  ASSERT_EQ(first.outcome(), SingleInstance::Outcome::Sole);
  auto client = makeClient();
  EXPECT_EQ(client->start(), std::optional<int>(0));
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  const Asked& asked = dialogs_.asked()[0];
  EXPECT_EQ(asked.kind, Asked::Kind::SystemMessage);
  EXPECT_EQ(asked.text, "禁止重复运行");
  EXPECT_EQ(asked.title, "友情提醒:");
  EXPECT_EQ(asked.icon, SystemIcon::None);
  EXPECT_EQ(asked.buttons, SystemButtons::Ok);
  EXPECT_EQ(loginOpened_, 0);
}

TEST_F(ClientStart, StartsIntoTheMainWindowWithTheLoginWindow) {
  auto client = makeClient();
  ASSERT_EQ(client->start(), std::nullopt);
  MainWindow& main = client->mainWindow();
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(main.findChild<Ticker*>("时钟_云特效")->period(), 40);
  EXPECT_EQ(main.cloudLevel(), 255);
  EXPECT_EQ(main.clouds(), CloudLayers{});
  EXPECT_EQ(loginOpened_, 1);
  EXPECT_TRUE(client->windows().isOpen(WindowId::Login));
  EXPECT_EQ(client->state().clientVersion, "2.2023.2.26.1");
  EXPECT_EQ(client->state().buildDigest.get().size(), 32u);
  EXPECT_FALSE(client->state().connected);
  EXPECT_EQ(client->state().service.datePicture, "yy-M-ddqlx");
  ASSERT_NE(client->session(), nullptr);
  EXPECT_EQ(client->session()->state(), ServerSession::State::Idle);
  EXPECT_TRUE(dialogs_.asked().empty());
}

// Offscreen there is no tray host: × offers to quit instead of hiding the
// client where nothing could bring it back, the first time saying why.
TEST_F(ClientStart, WithoutATrayTheCloseButtonOffersToQuit) {
  auto client = makeClient();
  ASSERT_EQ(client->start(), std::nullopt);
  auto* close = client->mainWindow().findChild<QAbstractButton*>("按钮_关闭");
  ASSERT_NE(close, nullptr);
  dialogs_.answerSystem(SystemAnswer::No);
  dialogs_.answerSystem(SystemAnswer::No);
  test::click(close);
  test::click(close);
  ASSERT_EQ(dialogs_.asked().size(), 2u);
  for (const Asked& asked : dialogs_.asked()) {
    EXPECT_EQ(asked.kind, Asked::Kind::SystemMessage);
    EXPECT_EQ(asked.buttons, SystemButtons::YesNo);
    EXPECT_TRUE(asked.text.endsWith("是否退出青岚录？")) << asked.text.toStdString();
  }
  EXPECT_TRUE(dialogs_.asked()[0].text.contains("没有系统托盘"));
  EXPECT_EQ(dialogs_.asked()[1].text, "是否退出青岚录？") << "said once";
  EXPECT_FALSE(client->mainWindow().isMinimized()) << "a \"no\" leaves the client as it was";
}

TEST_F(ClientStart, SettingsDecideCloudsAndSuppression) {
  writeSettings("关闭动态云=真\n屏蔽信息框=真\n老板键开关=真\n老板键按键=F8键");
  auto client = makeClient();
  ASSERT_EQ(client->start(), std::nullopt);
  EXPECT_FALSE(client->mainWindow().findChild<Ticker*>("时钟_云特效")->running());
  EXPECT_TRUE(client->state().user.bossKeyOn);
  EXPECT_EQ(client->boxes().infoBox(nullptr, "提示", "前台时照常显示"), 0);
  client->mainWindow().hideClient();  // no tray offscreen: minimised
  EXPECT_EQ(client->boxes().infoBox(nullptr, "提示", "后台时不显示"), kInfoBoxSuppressed);
  EXPECT_EQ(dialogs_.asked().size(), 1u);
}

// A zone that sends one sign-off and keeps the connection open.
class OneMessageZone {
 public:
  explicit OneMessageZone(std::string pack) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, pack = std::move(pack)] {
      peer_ = ::accept(listener_, nullptr, nullptr);
      if (peer_ >= 0) ::send(peer_, pack.data(), pack.size(), MSG_NOSIGNAL);
    });
  }
  ~OneMessageZone() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    if (peer_ >= 0) ::close(peer_);
    ::close(listener_);
  }
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int peer_ = -1;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(ClientStart, ASignOffFromTheZoneReturnsToTheLoginWindow) {
  auto client = makeClient();
  ASSERT_EQ(client->start(), std::nullopt);
  client->windows().close(WindowId::Login);
  new Form("游戏界面", WindowId::GameScreen, client->mainWindow().windowLayer(), &client->windows());

  const std::string body = encryptBody(R"({"类型":"下线","数据":"账号在别处登录"})", clock_.now(), "yy-M-ddqlx");
  OneMessageZone zone(framePack(body));
  ASSERT_TRUE(client->session()->connectZone("127.0.0.1", zone.port()));
  ASSERT_TRUE(test::waitFor(
      [&] {
        auto* label = test::findControlAs<QLabel>("标签_连接信息");
        return label && !label->text().isEmpty();
      },
      std::chrono::seconds(10)));
  EXPECT_EQ(test::findControlAs<QLabel>("标签_连接信息")->text(), "账号在别处登录\n\n时间：2024年3月5日21时7分9秒");
  EXPECT_FALSE(client->windows().isOpen(WindowId::GameScreen));
  EXPECT_EQ(loginOpened_, 2);
}

// The player picks another zone while a message's handler still runs: the
// stop is asked for from the UI thread while the io thread waits for it,
// and the close that follows signs off with code 0.
TEST_F(ClientStart, StoppingTheSessionInsideAHandlerDoesNotHang) {
  auto client = makeClient();
  ASSERT_EQ(client->start(), std::nullopt);
  bool stopped = false;
  client->uiSide().setDirectHandler(MessageKind::Connect, [&](const std::string&) {
    client->session()->disconnectZone();
    stopped = true;
    test::waitFor([] { return false; }, std::chrono::milliseconds(50));  // as a box would
  });
  const std::string body = encryptBody(R"({"类型":"连接","数据":"欢迎"})", clock_.now(), "yy-M-ddqlx");
  OneMessageZone zone(framePack(body));
  ASSERT_TRUE(client->session()->connectZone("127.0.0.1", zone.port()));
  ASSERT_TRUE(test::waitFor(
      [&] {
        QWidget* login = client->windows().find(WindowId::Login);
        auto* label = login ? login->findChild<QLabel*>("标签_连接信息") : nullptr;
        return stopped && label && label->text().startsWith("与服务器断开连接，错误代码：0");
      },
      std::chrono::seconds(10)));
  EXPECT_EQ(client->session()->state(), ServerSession::State::Idle);
}

// Ending the program while the io thread waits for the UI thread: the
// waiting caller is let go and the io thread ends.
TEST_F(ClientStart, EndingWhileTheZoneWaitsForTheUiDoesNotHang) {
  auto client = makeClient();
  ASSERT_EQ(client->start(), std::nullopt);
  const std::string body = encryptBody(R"({"类型":"下线","数据":"再见"})", clock_.now(), "yy-M-ddqlx");
  OneMessageZone zone(framePack(body));
  ASSERT_TRUE(client->session()->connectZone("127.0.0.1", zone.port()));
  // No events are processed here, so the handshake's hand-over waits.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (client->session()->state() != ServerSession::State::Connected && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_EQ(client->session()->state(), ServerSession::State::Connected);
  client->quit();
  client.reset();
  SUCCEED();
}

TEST_F(ClientStart, ARefusedConnectKeepsTheWindows) {
  auto client = makeClient();
  ASSERT_EQ(client->start(), std::nullopt);
  new Form("游戏界面", WindowId::GameScreen, client->mainWindow().windowLayer(), &client->windows());
  client->state().disconnect = {kErrorRefused, SocketOperation::Connect, 1};
  client->mailboxes().post(Mailbox::Disconnected);
  EXPECT_TRUE(client->windows().isOpen(WindowId::GameScreen));
  EXPECT_EQ(test::findControlAs<QLabel>("标签_连接信息")->text(), "连接服务器失败！");
}

// A web host that takes every request and answers none until released.
class SilentWebHost {
 public:
  SilentWebHost()
      : server_([this](httplib::Server& s) {
          s.Get(".*", [this](const httplib::Request& req, httplib::Response&) {
            std::unique_lock lock(mutex_);
            paths_.push_back(req.path);
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
          });
        }) {}
  ~SilentWebHost() { release(); }

  std::string base() const { return server_.base(); }
  std::size_t requests() {
    std::lock_guard lock(mutex_);
    return paths_.size();
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  bool released() {
    std::lock_guard lock(mutex_);
    return released_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> paths_;
  bool released_ = false;
  test::LoopbackHttpServer server_;
};

// The tray's 退出 with every download waiting for a host that does not
// answer: the client ends at once, and the downloads, finishing later,
// touch nothing of it.
TEST(ClientEnd, DoesNotWaitForDownloads) {
  SilentWebHost web;
  QTemporaryDir run;
  const std::filesystem::path runDir = run.path().toStdString();
  {
    Settings settings = Settings::inRunDirectory(runDir);
    for (const char* key : {"网站API", "官网", "测试网站", "物品数据"}) settings.write("服务", key, web.base());
  }
  FixedClock clock({2024, 3, 5, 21, 7, 9});
  test::FakeZone zone(clock);
  test::ScriptedDialogs dialogs;
  ScriptedRandom random;
  auto client = std::make_unique<ClientApp>(ClientOptions{runDir, runDir / "lock"},
                                            ClientSeams{&dialogs, &clock, &random, [](int) {}, {}});
  ASSERT_EQ(client->start(), std::nullopt);  // the catalogue, and the login window's zones and agreement
  ASSERT_TRUE(client->session()->connectZone("127.0.0.1", zone.port()));
  ASSERT_TRUE(test::waitFor([&] { return client->session()->state() == ServerSession::State::Connected; }));
  client->mainWindow().requestScreen(NextScreen::GameScreen);  // the shop's price list
  ASSERT_TRUE(test::waitFor([&] { return client->gameScreen().screen() != nullptr; }));
  zone.send("基础三属性", R"({"道号":"青云子","健康":"1","血量":"2","用户组":""})");  // the avatar
  ASSERT_TRUE(test::waitFor([&] { return web.requests() == 5; }, std::chrono::seconds(10)));
  const std::shared_ptr<WorkerTally> workers = client->workers();
  EXPECT_EQ(workers->running(), 5);

  // Should the end wait for the downloads, the host lets them go after a while.
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    if (!ended.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) web.release();
  });
  client->quit();
  client.reset();
  const bool endedFirst = !web.released();
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  ended.notify_all();
  watchdog.join();
  EXPECT_TRUE(endedFirst) << "the end waited for the downloads";

  web.release();
  EXPECT_TRUE(workers->waitIdle(std::chrono::seconds(10)));
}

}  // namespace
}  // namespace qinglan
