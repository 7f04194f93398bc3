#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTemporaryDir>

#include "protocol/random.h"
#include "shell/backdrop.h"
#include "shell/boss_key.h"
#include "shell/main_window_art.h"
#include "shell/tray_icon.h"
#include "support/ui_driver.h"
#include "ui/form.h"
#include "ui/image_button.h"
#include "ui/mailbox_board.h"
#include "ui/picture_box.h"
#include "ui/resource_paths.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

class RecordingOpener : public ScreenOpener {
 public:
  void openGameScreen() override { opened.push_back(NextScreen::GameScreen); }
  void openCharacterCreation() override { opened.push_back(NextScreen::CharacterCreation); }
  void openLogin() override { opened.push_back(NextScreen::Login); }
  std::vector<NextScreen> opened;
};

class MainWindowFixture : public ::testing::Test {
 protected:
  MainWindowFixture() : resources_(runDir_.path()), window_(resources_, windows_, board_, random_, next_, opener_) {
    window_.setTrayAvailable([this] { return trayAvailable_; });
    window_.move(0, 0);
    window_.show();
  }

  Ticker& timer(const char* name) { return *window_.findChild<Ticker*>(name); }

  QTemporaryDir runDir_;
  ResourcePaths resources_;
  WindowRegistry windows_;
  MailboxBoard board_;
  ScriptedRandom random_;
  NextScreen next_ = NextScreen::None;
  RecordingOpener opener_;
  bool trayAvailable_ = true;
  MainWindow window_;
};

TEST_F(MainWindowFixture, CloudLayersArriveFromTheirWorkerAfterTheWindowShows) {
  // This run folder has no pack: both layers are drawn, full size.
  auto* first = window_.findChild<PictureBox*>("图片框_云1");
  auto* second = window_.findChild<PictureBox*>("图片框_云2");
  ASSERT_TRUE(test::waitFor([&] { return first->hasPicture() && second->hasPicture(); }, std::chrono::seconds(20)));
  EXPECT_EQ(first->picture().size(), QSize(3072, 768));
  EXPECT_EQ(second->picture().size(), QSize(3072, 768));
}

TEST_F(MainWindowFixture, LayersAndFrameControls) {
  EXPECT_EQ(window_.objectName(), "青岚录");
  EXPECT_EQ(window_.size(), QSize(1024, 768));
  EXPECT_EQ(window_.findChild<PictureBox*>("浏览框_底图")->geometry(), QRect(0, 0, 1024, 768));
  EXPECT_EQ(window_.findChild<PictureBox*>("图片框_云1")->geometry(), QRect(0, 0, 3072, 768));
  EXPECT_EQ(window_.findChild<PictureBox*>("图片框_云2")->geometry(), QRect(0, 0, 3072, 768));
  EXPECT_EQ(window_.findChild<PictureBox*>("图片框_边框")->geometry(), QRect(0, 0, 1024, 768));
  EXPECT_EQ(window_.findChild<QWidget*>("按钮_最小化")->geometry(), QRect(971, 7, 20, 20));
  EXPECT_EQ(window_.findChild<QWidget*>("按钮_关闭")->geometry(), QRect(996, 7, 20, 20));
  for (std::size_t i = 0; i < kMailboxCount; ++i) {
    const auto name = mailboxName(static_cast<Mailbox>(i));
    auto* label = window_.findChild<QLabel*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    ASSERT_NE(label, nullptr) << name;
    EXPECT_FALSE(label->isVisible());
  }
  for (const char* name : {"时钟_云特效", "时钟_载入_窗口", "时钟_副本验证"})
    EXPECT_NE(window_.findChild<Ticker*>(name), nullptr) << name;
}

TEST_F(MainWindowFixture, CloudTicksMoveTheLayersAndWrap) {
  window_.setCloudsRunning(true);
  EXPECT_EQ(timer("时钟_云特效").period(), 40);
  for (int i = 0; i < 2050; ++i) timer("时钟_云特效").fire();
  EXPECT_EQ(window_.findChild<PictureBox*>("图片框_云1")->x(), -1);
  EXPECT_EQ(window_.findChild<PictureBox*>("图片框_云2")->x(), window_.clouds().secondLeft);
  window_.setCloudsRunning(false);
  EXPECT_FALSE(timer("时钟_云特效").running());
  window_.resetClouds();
  EXPECT_EQ(window_.findChild<PictureBox*>("图片框_云1")->x(), 0);
}

TEST_F(MainWindowFixture, CloseRequestHidesToTheTray) {
  EXPECT_FALSE(window_.close());
  EXPECT_FALSE(window_.isVisible());
  EXPECT_TRUE(window_.isMinimized());

  window_.toggleVisibility();  // tray double click
  EXPECT_TRUE(window_.isVisible());
  EXPECT_FALSE(window_.isMinimized());

  test::click(window_.findChild<ImageButton*>("按钮_关闭"));
  EXPECT_FALSE(window_.isVisible());
  board_.post(Mailbox::HotKey);  // the boss key toggles too
  EXPECT_TRUE(window_.isVisible());
  board_.post(Mailbox::HotKey);
  EXPECT_FALSE(window_.isVisible());
}

TEST_F(MainWindowFixture, WithoutATrayHidingOnlyMinimises) {
  trayAvailable_ = false;
  window_.hideClient();
  EXPECT_TRUE(window_.isVisible());
  EXPECT_TRUE(window_.isMinimized());
}

TEST_F(MainWindowFixture, MinimiseButton) {
  test::click(window_.findChild<ImageButton*>("按钮_最小化"));
  EXPECT_TRUE(window_.isMinimized());
  EXPECT_TRUE(window_.isVisible());
}

TEST_F(MainWindowFixture, LoadTimerOpensTheNextScreenOnce) {
  window_.requestScreen(NextScreen::CharacterCreation);
  EXPECT_EQ(next_, NextScreen::CharacterCreation);
  EXPECT_EQ(timer("时钟_载入_窗口").period(), 1);
  ASSERT_TRUE(test::waitFor([&] { return !opener_.opened.empty(); }));
  EXPECT_FALSE(timer("时钟_载入_窗口").running());
  test::processEvents();
  EXPECT_EQ(opener_.opened, std::vector<NextScreen>{NextScreen::CharacterCreation});
}

TEST_F(MainWindowFixture, OpenWindowsFollowAMove) {
  auto* login = new Form("登陆注册", WindowId::Login, window_.windowLayer(), &windows_);
  auto* bag = new Form("背包", WindowId::Bag, login, &windows_);
  bag->resize(400, 300);
  login->show();
  bag->show();
  window_.move(40, 30);
  test::processEvents();
  EXPECT_EQ(login->mapToGlobal(QPoint(0, 0)), window_.mapToGlobal(QPoint(0, 0)));
  EXPECT_EQ(bag->mapToGlobal(QPoint(0, 0)), window_.mapToGlobal(QPoint(122, 157)));
  window_.move(300, 200);
  test::processEvents();
  EXPECT_EQ(bag->mapToGlobal(QPoint(0, 0)) - window_.mapToGlobal(QPoint(0, 0)), QPoint(122, 157));
  delete login;
}

TEST_F(MainWindowFixture, BackdropSwitchSetsCloudsAndClosesTheMap) {
  ASSERT_TRUE(QDir(runDir_.path()).mkpath("资源/背景"));
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(runDir_.filePath("资源/背景/背景_2.jpg"), "JPEG"));

  new Form("世界地图", WindowId::WorldMap, window_.windowLayer(), &windows_);
  window_.switchBackdrop(kMapBackdrop, 30, false, false);
  EXPECT_EQ(window_.cloudLevel(), 30);
  EXPECT_TRUE(windows_.isOpen(WindowId::WorldMap));
  EXPECT_FALSE(window_.backdrop().hasPicture());  // missing picture: empty, silently

  random_.push(2);
  window_.switchBackdrop("宗门_背景", 255, false, true);
  EXPECT_EQ(window_.findChild<PictureBox*>("图片框_云2")->opacity(), 255);
  EXPECT_FALSE(windows_.isOpen(WindowId::WorldMap));
  EXPECT_EQ(window_.backdrop().picture().size(), QSize(16, 12));
}

TEST(TrayIconMenu, QuitAndDoubleClick) {
  int quits = 0, toggles = 0;
  TrayIcon tray(
      QIcon(), [&] { ++toggles; }, [&] { ++quits; });
  ASSERT_NE(tray.quitAction(), nullptr);
  EXPECT_EQ(tray.quitAction()->text(), "退出");
  tray.show();  // without a tray host (offscreen): nothing to show, nothing breaks
  EXPECT_EQ(tray.available(), QSystemTrayIcon::isSystemTrayAvailable());
  tray.quitAction()->trigger();
  tray.doubleClicked();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(toggles, 1);
}

TEST(BossKeyGrab, OnlyOnX11AndOnlyForKnownKeys) {
  EXPECT_EQ(BossKey::grab(0, [] {}), nullptr);
  const bool x11 = QGuiApplication::platformName() == "xcb";
  EXPECT_EQ(BossKey::grab(119, [] {}) != nullptr, x11);
}

// The ground is kept at 16 bits a pixel: over a slow dark gradient every
// 4 x 4 block must keep its mean, where plain truncation leaves bands up to
// a whole step (8 levels of red and blue) darker.
TEST(GroundPictureTest, SixteenBitGroundKeepsTheGradientsMean) {
  QImage ramp(64, 8, QImage::Format_RGB32);
  for (int y = 0; y < ramp.height(); ++y)
    for (int x = 0; x < ramp.width(); ++x) ramp.setPixel(x, y, qRgb(16 + x / 3, 24 + x / 5, 40 + x / 4));
  const QImage ground = ditheredRgb16(ramp);
  ASSERT_EQ(ground.format(), QImage::Format_RGB16);
  ASSERT_EQ(ground.size(), ramp.size());
  for (int by = 0; by < ramp.height(); by += 4) {
    for (int bx = 0; bx < ramp.width(); bx += 4) {
      double want[3] = {}, got[3] = {};
      for (int y = by; y < by + 4; ++y) {
        const auto* row = reinterpret_cast<const quint16*>(ground.constScanLine(y));
        for (int x = bx; x < bx + 4; ++x) {
          const QRgb source = ramp.pixel(x, y);
          want[0] += qRed(source), want[1] += qGreen(source), want[2] += qBlue(source);
          const int r = row[x] >> 11, g = (row[x] >> 5) & 63, b = row[x] & 31;
          got[0] += r * 8, got[1] += g * 4, got[2] += b * 8;
        }
      }
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c] / 16, want[c] / 16, 1.0) << "block " << bx << "," << by << " channel " << c;
    }
  }
}

}  // namespace
}  // namespace qinglan
