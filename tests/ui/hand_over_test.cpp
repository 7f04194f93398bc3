#include "ui/qt_hand_over.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <thread>

#include "support/ui_driver.h"
#include "ui/info_box.h"
#include "ui/qt_dialogs.h"

namespace qinglan {
namespace {

using namespace std::chrono_literals;

// What ran, in order; written on the UI thread and read after joins.
class Log {
 public:
  void add(const QString& entry) {
    std::lock_guard lock(mutex_);
    entries_ << entry;
  }
  QStringList entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }

 private:
  mutable std::mutex mutex_;
  QStringList entries_;
};

TEST(QtHandOver, RunsOnTheUiThreadAndWaits) {
  QtHandOver handOver;
  std::atomic<bool> returned{false};
  std::thread::id ranOn;
  std::thread io([&] {
    handOver.runOnUi([&] { ranOn = std::this_thread::get_id(); });
    returned = true;
  });
  ASSERT_TRUE(test::waitFor([&] { return returned.load(); }));
  io.join();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(QtHandOver, OnTheUiThreadItRunsAtOnce) {
  QtHandOver handOver;
  bool ran = false;
  handOver.runOnUi([&] { ran = true; });
  EXPECT_TRUE(ran);
}

// A handler that raises a modal box holds back the next caller until the
// box is answered, and the callers are served in arrival order.
TEST(QtHandOver, LaterCallersWaitBehindAModalBox) {
  QtHandOver handOver;
  QtDialogs dialogs;
  Log log;
  std::atomic<int> done{0};
  std::thread second;
  QStringList seenWhileOpen;
  int doneWhileOpen = -1;

  // Runs inside the box's own event loop: start the second caller, let its
  // wake-up arrive, look, then press the box's button.
  int phase = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    if (phase == 0) {
      second = std::thread([&] {
        handOver.runOnUi([&] { log.add("登录"); });
        ++done;
      });
      phase = 1;
    } else if (phase == 1) {
      if (handOver.waitingCallers() == 1) phase = 2;
    } else if (phase == 2) {
      seenWhileOpen = log.entries();
      doneWhileOpen = done;
      poll.stop();
      box->findChild<QPushButton*>("按钮_0")->click();
    }
  });
  poll.start(10);

  std::thread first([&] {
    handOver.runOnUi([&] {
      log.add("注册 start");
      const int answer = infoBox(dialogs, {}, "注册提示", "注册成功");
      log.add(QStringLiteral("注册 answered %1").arg(answer));
    });
    ++done;
  });
  ASSERT_TRUE(test::waitFor([&] { return done.load() == 2; }, 10s));
  first.join();
  second.join();

  EXPECT_EQ(seenWhileOpen, QStringList{"注册 start"});
  EXPECT_EQ(doneWhileOpen, 0);
  EXPECT_EQ(log.entries(), (QStringList{"注册 start", "注册 answered 0", "登录"}));
}

TEST(QtHandOver, ShutdownReleasesWaitersWithoutRunningThem) {
  QtHandOver handOver;
  std::atomic<bool> ran{false};
  std::atomic<bool> released{false};
  std::thread io([&] {
    handOver.runOnUi([&] { ran = true; });
    released = true;
  });
  // The UI thread processes no events here, so the caller stays queued.
  while (handOver.waitingCallers() == 0) std::this_thread::yield();
  EXPECT_FALSE(released.load());
  handOver.shutdown();
  io.join();
  test::processEvents();
  EXPECT_FALSE(ran.load());

  bool later = false;
  std::thread after([&] { handOver.runOnUi([&] { later = true; }); });
  after.join();  // returns at once, without the UI thread's help
  test::processEvents();
  EXPECT_FALSE(later);
}

// The UI thread may shut the hand-over down from inside a running handler
// (the tray's 退出 during a box): the handler finishes and its caller is
// released, the queued one is released without running.
TEST(QtHandOver, ShutdownFromInsideAHandlerLetsItFinish) {
  QtHandOver handOver;
  Log log;
  std::atomic<int> released{0};
  std::thread second;
  std::thread first([&] {
    handOver.runOnUi([&] {
      log.add("first");
      second = std::thread([&] {
        handOver.runOnUi([&] { log.add("second"); });
        ++released;
      });
      // The second caller's wake-up arrives in this nested loop and waits.
      ASSERT_TRUE(test::waitFor([&] { return handOver.waitingCallers() == 1; }));
      test::processEvents();
      handOver.shutdown();
      log.add("first done");
    });
    ++released;
  });
  ASSERT_TRUE(test::waitFor([&] { return released.load() == 2; }));
  first.join();
  second.join();
  EXPECT_EQ(log.entries(), (QStringList{"first", "first done"}));
}

}  // namespace
}  // namespace qinglan
