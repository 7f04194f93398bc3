#include "app/game_screen_wiring.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include "app/client_app.h"
#include "core/request_envelope.h"
#include "protocol/clock.h"
#include "protocol/json_document.h"
#include "protocol/random.h"
#include "protocol/text.h"
#include "protocol/wire_codec.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "support/fake_zone.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/picture_box.h"
#include "ui/row_list.h"
#include "ui/ticker.h"
#include "ui/tooltip_window.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

std::string pngOf(QColor colour) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The web API: avatars (held back on request) and the shop's price list.
class WebApi {
 public:
  WebApi()
      : server_([this](httplib::Server& s) {
          s.Get("/index/api/touxiang", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            names_.push_back(req.get_param_value("username"));
            changed_.notify_all();
            changed_.wait(lock, [this] { return !hold_; });
            res.set_content(png_, "image/png");
          });
          s.Get("/yz.php", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("type") != "商店数据") return;
            {
              std::lock_guard lock(mutex_);
              shopAgents_.push_back(req.get_header_value("User-Agent"));
            }
            res.set_content(utf8ToGbk(R"({"10001":20,"10002":"80"})"), "application/json; charset=gbk");
          });
        }) {}
  ~WebApi() { release(); }

  std::string base() const { return server_.base(); }
  void hold() {
    std::lock_guard lock(mutex_);
    hold_ = true;
  }
  void release() {
    std::lock_guard lock(mutex_);
    hold_ = false;
    changed_.notify_all();
  }
  std::vector<std::string> names() {
    std::lock_guard lock(mutex_);
    return names_;
  }
  // The User-Agent of each price-list request: which helper fetched it.
  std::vector<std::string> shopAgents() {
    std::lock_guard lock(mutex_);
    return shopAgents_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool hold_ = false;
  std::vector<std::string> names_;
  std::vector<std::string> shopAgents_;
  const std::string png_ = pngOf(Qt::darkCyan);
  test::LoopbackHttpServer server_;
};

class GameScreenWiringTest : public ::testing::Test {
 protected:
  GameScreenWiringTest() : clock_({2024, 6, 1, 7, 5, 9}), zone_(clock_) {
    Settings settings = Settings::inRunDirectory(runDir());
    settings.write("服务", "网站API", web_.base());
    settings.write("服务", "官网", web_.base());
    std::filesystem::create_directories(runDir() / "资源/数据/战斗记录");

    auto noWait = [](int) {};
    client_ = std::make_unique<ClientApp>(
        ClientOptions{runDir(), runDir() / "lock"},
        ClientSeams{&dialogs_, &clock_, &random_, noWait, {}, [this](int code) { exits_.push_back(code); }});
    client_->hooks().openLogin = {};  // the session is connected by the test, not by a zone pick
    EXPECT_EQ(client_->start(), std::nullopt);
    EXPECT_TRUE(client_->session()->connectZone("127.0.0.1", zone_.port()));
    EXPECT_TRUE(zone_.waitForClient());
    EXPECT_TRUE(test::waitFor([&] { return client_->session()->state() == ServerSession::State::Connected; }));
    client_->state().credentials = {"qingyun", "secret"};
  }
  ~GameScreenWiringTest() override { web_.release(); }

  std::filesystem::path runDir() const { return run_.path().toStdString(); }
  GameScreen* screen() { return client_->gameScreen().screen(); }

  GameScreen& openScreen() {
    client_->mainWindow().requestScreen(NextScreen::GameScreen);
    EXPECT_TRUE(test::waitFor([&] { return screen() != nullptr; }));
    return *screen();
  }
  // The zone's requests by type, once at least this many arrived; the UI
  // keeps running meanwhile, since it is what sends them.
  std::vector<std::string> requestTypes(std::size_t atLeast) {
    test::waitFor([&] { return zone_.requests().size() >= atLeast; });
    std::vector<std::string> types;
    for (const auto& json : zone_.requests()) types.push_back(JsonDocument::fromText(json).text("类型"));
    return types;
  }
  bool settle(const std::function<bool()>& condition) { return test::waitFor(condition, std::chrono::seconds(10)); }
  void closeScreen() {
    client_->windows().close(WindowId::GameScreen);
    test::processEvents();
  }

  QTemporaryDir run_;
  WebApi web_;
  FixedClock clock_;
  test::FakeZone zone_;
  test::ScriptedDialogs dialogs_;
  ScriptedRandom random_;
  std::vector<int> exits_;  // what the client would have ended with
  std::unique_ptr<ClientApp> client_;
};

TEST_F(GameScreenWiringTest, OpeningRunsItsStepsInOrder) {
  client_->state().activity.state = "炼妖塔";
  GameScreen& screen = openScreen();
  ClientState& state = client_->state();
  EXPECT_EQ(state.activity.state, "云游");
  EXPECT_EQ(screen.parentWidget(), client_->mainWindow().windowLayer());
  EXPECT_TRUE(screen.isVisible());
  QWidget* tooltip = client_->windows().find(WindowId::Tooltip);
  ASSERT_NE(qobject_cast<TooltipWindow*>(tooltip), nullptr);
  EXPECT_FALSE(tooltip->isVisible());

  ASSERT_EQ(requestTypes(1), std::vector<std::string>{"基础三属性"});
  const JsonDocument request = JsonDocument::fromText(zone_.requests()[0]);
  EXPECT_EQ(request.text("类型"), "基础三属性");
  EXPECT_EQ(request.text("数据/账号"), "qingyun");
  EXPECT_EQ(request.text("数据/密码"), "secret");

  EXPECT_TRUE(settle([&] { return state.shopPrices.snapshot()->size() == 2; }));
  EXPECT_EQ(state.shopPrices.priceOf("10001"), "20");
  EXPECT_EQ(state.shopPrices.priceOf("10002"), "80");
  EXPECT_EQ(web_.shopAgents(),
            std::vector<std::string>{"Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)"});

  EXPECT_EQ(screen.chatRoomAddress().toStdString(), web_.base() + "/?user=qingyun&pass=" + md5Hex("secret青岚"));
  EXPECT_EQ(screen.messages().shown(), MessageElement::ChatRoom);
}

TEST_F(GameScreenWiringTest, TheListsAreEmptyEachTimeTheScreenOpens) {
  openScreen();
  zone_.send("挂机", R"({"灵石":"5","修为":"0"})");
  ASSERT_TRUE(settle([&] { return screen()->messages().cultivation().widget()->rowCount() == 1; }));
  closeScreen();
  EXPECT_EQ(screen(), nullptr);
  // Nothing arrives while it is closed; the slot waits.
  zone_.send("挂机", R"({"灵石":"6","修为":"0"})");
  ASSERT_TRUE(settle([&] { return !client_->state().inbound.idle.empty(); }));
  openScreen();
  EXPECT_EQ(screen()->messages().cultivation().widget()->rowCount(), 0);
  EXPECT_EQ(screen()->messages().misc().widget()->rowCount(), 0);
}

// A sign-in answer while no login window is open (a late duplicate, or a
// zone that lies) leaves the screen the player is on, lists and all.
TEST_F(GameScreenWiringTest, ASignInAnswerWithoutTheLoginWindowChangesNothing) {
  QPointer<GameScreen> open = &openScreen();
  zone_.send("挂机", R"({"灵石":"5","修为":"0"})");
  zone_.send("杂项消息", R"({"类型":"战斗","内容":"你胜了","战斗过程":"第一回合"})");
  RowList* idle = open->messages().cultivation().widget();
  RowList* misc = open->messages().misc().widget();
  ASSERT_TRUE(settle([&] { return idle->rowCount() == 1 && misc->rowCount() == 1; }));

  zone_.send("登录", "登陆成功");
  zone_.send("登录", "暂无角色");
  zone_.send("注册", "之后");  // its box shows once both answers have been handled
  ASSERT_TRUE(settle([&] { return dialogs_.asked().size() == 2; }));
  EXPECT_EQ(dialogs_.asked()[1].text, "之后");
  EXPECT_FALSE(client_->mainWindow().loadTimer().running());
  EXPECT_EQ(client_->state().nextScreen, NextScreen::GameScreen);
  test::processEvents();
  ASSERT_FALSE(open.isNull());
  EXPECT_EQ(screen(), open.data());
  EXPECT_EQ(idle->rowCount(), 1);
  EXPECT_EQ(misc->rowCount(), 1);
}

TEST_F(GameScreenWiringTest, HeaderFollowsBaseAttributes) {
  openScreen();
  zone_.send(
      "基础三属性",
      R"({"道号":"青云子","健康":50,"血量":"200","用户组":"VIP","邪心值":"12","种族":"2","宗门":"空","运势":"3"})");
  auto* name = screen()->findChild<QLabel*>("标签_头像_道号");
  ASSERT_TRUE(settle([&] { return name->text() == "青云子"; }));
  EXPECT_EQ(screen()->findChild<QLabel*>("标签_头像_血量")->text(), "50/200");
  EXPECT_EQ(screen()->findChild<QWidget*>("图片框_头像_血槽")->width(), 58);
  EXPECT_TRUE(screen()->findChild<QWidget*>("按钮_高阶用户")->isVisible());
  const PlayerStatus& status = client_->state().playerStatus;
  EXPECT_EQ(status.fortune, "3");
  EXPECT_EQ(status.evil, "12");
  EXPECT_EQ(status.race, "2");
  EXPECT_EQ(status.sect, "空");
  EXPECT_EQ(status.userGroup, "VIP");
  auto* avatar = screen()->findChild<PictureBox*>("图片框_头像");
  EXPECT_TRUE(settle([&] { return avatar->hasPicture(); }));
  EXPECT_EQ(web_.names(), std::vector<std::string>{"青云子"});

  zone_.send("基础三属性", R"({"道号":"青云子","健康":"200","血量":"200","用户组":"普通"})");
  ASSERT_TRUE(settle([&] { return web_.names().size() == 2; }));
  EXPECT_TRUE(settle([&] { return !screen()->findChild<QWidget*>("按钮_高阶用户")->isVisible(); }));
  EXPECT_EQ(screen()->findChild<QWidget*>("图片框_头像_血槽")->width(), 233);

  // A broken record changes nothing.
  zone_.send("基础三属性", "不是对象");
  zone_.send("挂机", R"({"灵石":"1","修为":"0"})");
  ASSERT_TRUE(settle([&] { return screen()->messages().cultivation().widget()->rowCount() == 1; }));
  EXPECT_EQ(name->text(), "青云子");
  EXPECT_EQ(web_.names().size(), 2u);
}

TEST_F(GameScreenWiringTest, AnAvatarArrivingAfterItsScreenClosedIsDropped) {
  openScreen();
  web_.hold();
  zone_.send("基础三属性", R"({"道号":"青云子","健康":"1","血量":"2","用户组":""})");
  ASSERT_TRUE(settle([&] { return web_.names().size() == 1; }));
  closeScreen();
  GameScreen& second = openScreen();
  web_.release();
  ASSERT_TRUE(settle([&] { return client_->gameScreen().backgroundWork() == 0; }));
  test::processEvents();
  EXPECT_FALSE(second.findChild<PictureBox*>("图片框_头像")->hasPicture());
}

TEST_F(GameScreenWiringTest, FeedMessagesFromTheZone) {
  openScreen();
  ASSERT_EQ(requestTypes(1), std::vector<std::string>{"基础三属性"});
  random_.push(5);
  client_->state().playerStatus.fortune = "2";
  zone_.send("挂机", R"({"灵石":"5","修为":"10"})");
  RowList* idle = screen()->messages().cultivation().widget();
  ASSERT_TRUE(settle([&] { return idle->rowCount() == 1; }));
  EXPECT_EQ(idle->text(0, 0), "07:05:09");
  EXPECT_EQ(idle->text(0, 1), "你幸运的获得了一滴灵液。获得：12修为。苍澜界灵气充裕，获得5灵石。");

  zone_.send("杂项消息", R"({"类型":"战斗","内容":"你胜了","战斗过程":"第一回合"})");
  EXPECT_EQ(requestTypes(2), (std::vector<std::string>{"基础三属性", "基础三属性"}));
  RowList* misc = screen()->messages().misc().widget();
  ASSERT_TRUE(settle([&] { return misc->rowCount() == 1; }));
  EXPECT_EQ(misc->text(0, 1), "战斗");
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].title, "战斗");
  EXPECT_EQ(dialogs_.asked()[0].text, "你胜了");
  EXPECT_TRUE(std::filesystem::exists(runDir() / "资源/数据/战斗记录/07-05-09.txt"));
}

TEST_F(GameScreenWiringTest, TwoNoticesBeforeTheTimerFiresShowOnlyTheSecond) {
  GameScreen& screen = openScreen();
  Ticker& timer = screen.noticeTimer();
  client_->hooks().startNoticeTimer();
  EXPECT_EQ(timer.period(), 10);
  timer.stop();

  // Count the starts instead of letting the timer run between the messages.
  int starts = 0;
  client_->hooks().startNoticeTimer = [&] { ++starts; };
  zone_.send("信息框", "第一条");
  zone_.send("信息框", "第二条");
  ASSERT_TRUE(settle([&] { return starts == 2; }));
  timer.fire();
  zone_.send("物品_购买", "购买成功");
  ASSERT_TRUE(settle([&] { return starts == 3; }));
  timer.fire();
  timer.fire();  // nothing pending any more

  ASSERT_EQ(dialogs_.asked().size(), 2u);
  EXPECT_EQ(dialogs_.asked()[0].title, "提示");
  EXPECT_EQ(dialogs_.asked()[0].text, "第二条");
  EXPECT_EQ(dialogs_.asked()[1].title, "购买物品");
  EXPECT_EQ(dialogs_.asked()[1].text, "购买成功");

  // With the screen closed a notice waits and starts no timer.
  closeScreen();
  zone_.send("渡劫", "天劫将至");
  ASSERT_TRUE(settle([&] { return client_->state().pendingNotice.text == "天劫将至"; }));
  EXPECT_EQ(starts, 3);
}

TEST_F(GameScreenWiringTest, SettingsToggleFromTheScreen) {
  openScreen();
  test::click(screen()->findChild<QWidget*>("超级按钮_设置"));
  QWidget* settings = client_->windows().find(WindowId::Settings);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->parentWidget(), screen());
  test::click(screen()->findChild<QWidget*>("超级按钮_设置"));
  test::processEvents();
  EXPECT_FALSE(client_->windows().isOpen(WindowId::Settings));
}

TEST_F(GameScreenWiringTest, RestartLeavesItsSuccessorWaitingAndEndsTheClientOnYesOnly) {
  openScreen();
  dialogs_.answerMessageBox(1);  // 取消
  test::click(screen()->findChild<QWidget*>("按钮_大退"));
  EXPECT_TRUE(exits_.empty());
  EXPECT_FALSE(client_->pendingRestart());

  dialogs_.answerMessageBox(0);  // 确定
  test::click(screen()->findChild<QWidget*>("按钮_大退"));
  EXPECT_EQ(exits_, std::vector<int>{0});
  ASSERT_TRUE(client_->pendingRestart());
  // The helper holds the program and run directory as arguments of its own
  // (once it has become the shell).
  std::vector<std::string> args;
  ASSERT_TRUE(settle([&] {
    std::ifstream cmdline("/proc/" + std::to_string(client_->pendingRestart()->pid()) + "/cmdline", std::ios::binary);
    args.clear();
    for (std::string arg; std::getline(cmdline, arg, '\0');) args.push_back(arg);
    return args.size() >= 4 && args[0] == "/bin/sh";
  }));
  const std::vector<std::string> tail(args.end() - 4, args.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"2", client_->paths().program.string(), "--run-dir", runDir().string()}));
}

}  // namespace
}  // namespace qinglan
