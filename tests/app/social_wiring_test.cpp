// Skills, the team and the sect in the whole client against a fake zone:
// the game screen's buttons toggle the windows, what arrives while a window
// is closed leaves nothing behind, the teammate window is made anew for each
// teammate, and the team's avatars come from the web in the background with
// the newest list winning and nothing drawn into a closed window.

#include "app/social_wiring.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <condition_variable>
#include <mutex>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "protocol/random.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "social/team_window.h"
#include "support/fake_zone.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/image_button.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

using std::chrono::seconds;

std::string avatarPng(QColor colour) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class SocialWiringTest : public ::testing::Test {
 protected:
  SocialWiringTest()
      : clock_({2024, 6, 1, 7, 5, 9}), zone_(clock_), web_([this](httplib::Server& server) {
          server.Get("/index/api/touxiang", [this](const httplib::Request&, httplib::Response& res) {
            // A held avatar is blue and waits until the test opens the gate.
            const bool held = holdNext_.exchange(false);
            ++avatarsAsked_;
            if (held) {
              std::unique_lock lock(gateMutex_);
              gate_.wait_for(lock, seconds(10), [this] { return gateOpen_; });
            }
            res.set_content(held ? avatarPng(Qt::blue) : avatarPng(Qt::red), "image/png");
          });
        }) {
    Settings settings = Settings::inRunDirectory(runDir());
    for (const char* key : {"网站API", "官网"}) settings.write("服务", key, web_.base());
    std::filesystem::create_directories(runDir() / "资源/数据/战斗记录");
    client_ = std::make_unique<ClientApp>(ClientOptions{runDir(), runDir() / "lock"},
                                          ClientSeams{&dialogs_, &clock_, &random_, [](int) {}, {}});
    client_->hooks().openLogin = {};
    EXPECT_EQ(client_->start(), std::nullopt);
    EXPECT_TRUE(client_->session()->connectZone("127.0.0.1", zone_.port()));
    EXPECT_TRUE(zone_.waitForClient());
    EXPECT_TRUE(test::waitFor([&] { return client_->session()->state() == ServerSession::State::Connected; }));
    client_->state().credentials = {"qingyun", "secret"};
    client_->mainWindow().requestScreen(NextScreen::GameScreen);
    EXPECT_TRUE(test::waitFor([&] { return screen() != nullptr; }));
  }
  ~SocialWiringTest() override {
    openGate();
    client_.reset();
  }
  void openGate() {
    {
      std::lock_guard lock(gateMutex_);
      gateOpen_ = true;
    }
    gate_.notify_all();
  }
  // Waits for the background avatar work, then for what it hands back.
  bool avatarsDone() {
    if (!test::waitFor([&] { return client_->social().backgroundWork() == 0; })) return false;
    test::processEvents();
    return true;
  }

  std::filesystem::path runDir() const { return run_.path().toStdString(); }
  GameScreen* screen() { return client_->gameScreen().screen(); }
  WindowRegistry& windows() { return client_->windows(); }
  template <typename T = QWidget>
  T* control(WindowId window, const char* name) {
    QWidget* open = windows().find(window);
    return open ? open->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  QString label(WindowId window, const char* name) { return control<QLabel>(window, name)->text(); }
  void press(WindowId window, const char* name) {
    QWidget* button = control(window, name);
    ASSERT_NE(button, nullptr) << name;
    test::click(button);
    test::processEvents();
  }
  // Everything the zone sent before has been handled once the header shows
  // this name.
  void headerNamed(const char* name) {
    zone_.send("基础三属性", std::string(R"({"道号":")") + name + R"(","健康":"10","血量":"10"})");
    ASSERT_TRUE(test::waitFor([&] { return screen()->header().name()->text() == QString::fromUtf8(name); }));
  }
  std::size_t requests(std::string_view type) {
    std::size_t n = 0;
    for (const auto& json : zone_.requests()) n += JsonDocument::fromText(json).text("类型") == type;
    return n;
  }
  QColor avatarOf(const char* button) {
    const QPixmap& picture = control<ImageButton>(WindowId::Team, button)->picture();
    return picture.isNull() ? QColor() : picture.toImage().pixelColor(0, 0);
  }

  QTemporaryDir run_;
  FixedClock clock_;
  test::FakeZone zone_;
  std::atomic<bool> holdNext_{false};
  std::atomic<int> avatarsAsked_{0};
  std::mutex gateMutex_;
  std::condition_variable gate_;
  bool gateOpen_ = false;
  test::LoopbackHttpServer web_;
  test::ScriptedDialogs dialogs_;
  ScriptedRandom random_;
  std::unique_ptr<ClientApp> client_;
};

TEST_F(SocialWiringTest, TheButtonsToggleAndWhatCameWhileClosedIsGone) {
  for (const char* type : {"专精_技能属性", "队伍数据"}) zone_.send(type, R"({"专精":{"感悟":"9"},"队长":"白鹤"})");
  zone_.send("宗门_基础数据", R"({"宗门名称":"道天宗","护宗神兽":"青鸾"})");
  headerNamed("青云子");
  EXPECT_EQ(client_->state().skills.insight, "") << "the checks read no message the window never showed";

  press(WindowId::GameScreen, "超级按钮_功法");
  ASSERT_TRUE(windows().isOpen(WindowId::Skills));
  EXPECT_EQ(label(WindowId::Skills, "标签_感悟"), "感悟：");
  press(WindowId::GameScreen, "超级按钮_功法");
  EXPECT_FALSE(windows().isOpen(WindowId::Skills));

  press(WindowId::GameScreen, "超级按钮_队伍");
  ASSERT_TRUE(windows().isOpen(WindowId::Team));
  EXPECT_EQ(control<ImageButton>(WindowId::Team, "超级按钮_队员1")->text(), "");
  press(WindowId::GameScreen, "超级按钮_队伍");
  EXPECT_FALSE(windows().isOpen(WindowId::Team));

  press(WindowId::GameScreen, "超级按钮_宗门");
  ASSERT_TRUE(windows().isOpen(WindowId::Sect));
  EXPECT_EQ(label(WindowId::Sect, "标签_宗门"), "宗门名称：");
  EXPECT_EQ(screen()->messages().shown(), MessageElement::None);
  press(WindowId::Sect, "按钮_离开");
  EXPECT_FALSE(windows().isOpen(WindowId::Sect));
  EXPECT_EQ(screen()->messages().shown(), MessageElement::ChatRoom);
  // Each opening asked afresh.
  EXPECT_TRUE(test::waitFor(
      [&] { return requests("专精_技能属性") == 1 && requests("队伍数据") == 1 && requests("宗门_数据") == 1; }));
}

TEST_F(SocialWiringTest, EachTeammateClickMakesTheSmallWindowAnew) {
  headerNamed("青云子");
  press(WindowId::GameScreen, "超级按钮_队伍");
  zone_.send("队伍数据", R"({"队长":"青云子","队员1":"白鹤","队员2":"紫霞"})");
  ASSERT_TRUE(test::waitFor([&] { return control<ImageButton>(WindowId::Team, "超级按钮_队员3")->text() == "紫霞"; }));
  press(WindowId::Team, "超级按钮_队员2");
  QPointer<QWidget> first = windows().find(WindowId::Teammate);
  ASSERT_TRUE(first);
  press(WindowId::Team, "超级按钮_队员3");
  EXPECT_TRUE(test::waitFor([&] { return first.isNull(); }));
  ASSERT_TRUE(windows().isOpen(WindowId::Teammate));
  // A late answer for the first click fills the newest window.
  zone_.send("队伍_取队友战力", R"({"道号":"白鹤","种族":"3","等级":"0","属性":{}})");
  EXPECT_TRUE(test::waitFor([&] { return label(WindowId::Teammate, "标签_道号") == "道号：白鹤"; }));
  EXPECT_EQ(label(WindowId::Teammate, "标签_种族"), "种族：魔族");
  EXPECT_EQ(label(WindowId::Teammate, "标签_等级"), "境界：一介平民");
  EXPECT_EQ(requests("队伍_取队友战力"), 2u);

  press(WindowId::Team, "超级按钮_队员1");
  EXPECT_TRUE(windows().isOpen(WindowId::CharacterSheet)) << "one's own name opens the sheet";
  EXPECT_EQ(requests("队伍_取队友战力"), 2u);

  // The team window closed by its button: the teammate's card goes too.
  press(WindowId::GameScreen, "超级按钮_队伍");
  EXPECT_FALSE(windows().isOpen(WindowId::Team));
  EXPECT_TRUE(test::waitFor([&] { return !windows().isOpen(WindowId::Teammate); }));
}

TEST_F(SocialWiringTest, TheNewestListsAvatarsWinAndAClosedWindowGetsNone) {
  press(WindowId::GameScreen, "超级按钮_队伍");
  TeamWindow* window = client_->social().teamWindow();
  zone_.send("队伍数据", R"({"队长":"青云子","队员1":"","队员2":""})");
  ASSERT_TRUE(test::waitFor([&] { return window->avatarTimer().running(); }));
  holdNext_ = true;
  window->avatarTimer().fire();
  EXPECT_FALSE(window->avatarTimer().running());
  ASSERT_TRUE(test::waitFor([&] { return avatarsAsked_ == 1; }));
  zone_.send("队伍数据", R"({"队长":"青云子","队员1":"白鹤","队员2":""})");
  ASSERT_TRUE(test::waitFor([&] { return window->memberNames()[1] == "白鹤"; }));
  window->avatarTimer().fire();
  ASSERT_TRUE(test::waitFor([&] { return avatarOf("超级按钮_队员2") == QColor(Qt::red); }));
  openGate();
  ASSERT_TRUE(avatarsDone());
  EXPECT_EQ(avatarOf("超级按钮_队员1"), QColor(Qt::red)) << "the earlier list's picture came late and was dropped";
  EXPECT_FALSE(control<ImageButton>(WindowId::Team, "超级按钮_队员3")->hasPicture());

  // Closed while its pictures are on the way: they go nowhere.
  {
    std::lock_guard lock(gateMutex_);
    gateOpen_ = false;
  }
  holdNext_ = true;
  window->avatarTimer().fire();
  ASSERT_TRUE(test::waitFor([&] { return avatarsAsked_ == 4; }));
  press(WindowId::GameScreen, "超级按钮_队伍");
  ASSERT_FALSE(windows().isOpen(WindowId::Team));
  press(WindowId::GameScreen, "超级按钮_队伍");
  openGate();
  ASSERT_TRUE(avatarsDone());
  EXPECT_FALSE(control<ImageButton>(WindowId::Team, "超级按钮_队员1")->hasPicture());
}

}  // namespace
}  // namespace qinglan
