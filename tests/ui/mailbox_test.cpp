#include <gtest/gtest.h>

#include <QWidget>

#include "ui/qt_ui_side.h"
#include "ui/ticker.h"

namespace qinglan {
namespace {

TEST(MailboxBoard, PostRunsTheHandlerAndAnEmptyMailboxDoesNothing) {
  MailboxBoard board;
  int bag = 0;
  board.setHandler(Mailbox::BagData, [&] { ++bag; });
  board.post(Mailbox::BagData);
  board.post(Mailbox::Ranking);  // 标签_排行榜 has no handler
  EXPECT_EQ(bag, 1);
  EXPECT_TRUE(board.hasHandler(Mailbox::BagData));
  EXPECT_FALSE(board.hasHandler(Mailbox::Ranking));
}

TEST(QtUiSideRouting, WindowsTimersAndDirectHandlers) {
  MailboxBoard board;
  WindowRegistry windows;
  QtUiSide ui(board, windows);
  int notices = 0, dungeon = 0;
  std::string signedOff;
  ui.setNoticeTimerStarter([&] { ++notices; });
  ui.setDungeonCheckTimerStarter([&] { ++dungeon; });
  ui.setDirectHandler(MessageKind::SignOff, [&](const std::string& data) { signedOff = data; });

  EXPECT_FALSE(ui.isOpen(WindowId::Team));
  {
    QWidget team;
    windows.add(WindowId::Team, &team);
    EXPECT_TRUE(ui.isOpen(WindowId::Team));
  }
  EXPECT_FALSE(ui.isOpen(WindowId::Team));  // a destroyed window is not open

  ui.startNoticeTimer();
  ui.startDungeonCheckTimer();
  ui.direct(MessageKind::SignOff, "账号在别处登录");
  ui.direct(MessageKind::Connect, "无人处理");
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(dungeon, 1);
  EXPECT_EQ(signedOff, "账号在别处登录");
}

TEST(WindowRegistryEntries, ANewerWindowOfTheSameKindStays) {
  WindowRegistry windows;
  QWidget older, newer;
  windows.add(WindowId::Bag, &older);
  windows.add(WindowId::Bag, &newer);
  windows.remove(WindowId::Bag, &older);
  EXPECT_EQ(windows.find(WindowId::Bag), &newer);
  windows.remove(WindowId::Bag, &newer);
  EXPECT_FALSE(windows.isOpen(WindowId::Bag));
  EXPECT_FALSE(windows.close(WindowId::Bag));
}

TEST(WindowRegistryEntries, AMembershipMayOutliveItsRegistry) {
  QWidget window;
  auto registry = std::make_unique<WindowRegistry>();
  WindowRegistry::Membership membership(registry.get(), WindowId::Shop, &window);
  EXPECT_TRUE(registry->isOpen(WindowId::Shop));
  membership.release();
  EXPECT_FALSE(registry->isOpen(WindowId::Shop));
  WindowRegistry::Membership again(registry.get(), WindowId::Shop, &window);
  registry.reset();
  again.release();  // the registry is gone: nothing to do, nothing touched
}

TEST(TickerTimer, PeriodZeroStopsAndFireRunsATick) {
  QObject owner;
  int ticks = 0;
  Ticker ticker("时钟_云特效", &owner, [&] { ++ticks; });
  EXPECT_EQ(owner.findChild<Ticker*>("时钟_云特效"), &ticker);
  ticker.setPeriod(40);
  EXPECT_TRUE(ticker.running());
  EXPECT_EQ(ticker.period(), 40);
  ticker.setPeriod(0);
  EXPECT_FALSE(ticker.running());
  EXPECT_EQ(ticker.period(), 0);
  ticker.fire();
  EXPECT_EQ(ticks, 1);
}

TEST(TickerTimer, AHeldTimerKeepsItsPeriodWithoutTicking) {
  QObject owner;
  Ticker ticker("时钟_云特效", &owner);
  ticker.setPeriod(40);
  ticker.hold(true);
  EXPECT_TRUE(ticker.running());
  EXPECT_EQ(ticker.period(), 40);
  EXPECT_FALSE(ticker.ticking());
  ticker.setPeriod(0);
  ticker.setPeriod(40);
  EXPECT_FALSE(ticker.ticking()) << "a new period does not let go of the hold";
  ticker.hold(false);
  EXPECT_TRUE(ticker.ticking());
  ticker.setPeriod(0);
  ticker.hold(true);
  ticker.hold(false);
  EXPECT_FALSE(ticker.ticking()) << "letting go does not start a stopped timer";
}

}  // namespace
}  // namespace qinglan
