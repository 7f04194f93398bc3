#include <gtest/gtest.h>

#include <asio.hpp>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/message_router.h"
#include "core/response_dispatcher.h"
#include "core/server_session.h"
#include "core/ui_hand_over.h"
#include "protocol/pack_framer.h"
#include "support/fake_zone.h"

namespace qinglan {
namespace {

using namespace std::chrono_literals;
using test::FakeZone;
using test::waitUntil;

// Stands in for the UI thread: hand-overs queue up and run when the test
// thread pumps them, while the io thread waits.
class PumpedHandOver : public UiHandOver {
 public:
  void runOnUi(const std::function<void()>& fn) override {
    std::unique_lock lock(mutex_);
    if (closed_) return;
    auto ticket = ++issued_;
    queue_.push_back(&fn);
    cv_.notify_all();
    cv_.wait(lock, [&] { return closed_ || finished_ >= ticket; });
  }
  // Runs one waiting hand-over; false when none is waiting.
  bool pumpOne() {
    std::unique_lock lock(mutex_);
    if (queue_.empty()) return false;
    const auto* fn = queue_.front();
    lock.unlock();
    (*fn)();
    lock.lock();
    queue_.pop_front();
    ++finished_;
    cv_.notify_all();
    return true;
  }
  bool waiting() {
    std::lock_guard lock(mutex_);
    return !queue_.empty();
  }
  void shutdown() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<const std::function<void()>*> queue_;
  std::uint64_t issued_ = 0, finished_ = 0;
  bool closed_ = false;
};

// Records what the session reports; received bodies go through the real
// dispatcher and router.
class Recorder : public SessionListener, public UiSide {
 public:
  Recorder(const WireCodec& codec, UiHandOver& handOver)
      : router_(slots, notice, *this), dispatcher_(codec, handOver, router_) {}

  void onHandshake(std::chrono::nanoseconds latency) override {
    std::lock_guard lock(mutex_);
    handshakes.push_back(latency);
  }
  void onReceive(std::string_view body) override { dispatcher_.dispatch(body); }
  void onClose(const CloseInfo& info) override {
    std::lock_guard lock(mutex_);
    closes.push_back(info);
  }

  bool isOpen(WindowId) const override { return true; }
  void post(Mailbox box) override { record(std::string(mailboxName(box))); }
  void startNoticeTimer() override { record("notice"); }
  void startDungeonCheckTimer() override { record("dungeon"); }
  void direct(MessageKind kind, const std::string& data) override {
    record(std::string(messageName(kind)) + ":" + data);
  }

  void record(std::string e) {
    std::lock_guard lock(mutex_);
    handled.push_back(std::move(e));
  }
  std::size_t handledCount() {
    std::lock_guard lock(mutex_);
    return handled.size();
  }
  std::size_t closeCount() {
    std::lock_guard lock(mutex_);
    return closes.size();
  }
  CloseInfo lastClose() {
    std::lock_guard lock(mutex_);
    return closes.back();
  }
  // Clears what the io thread recorded of the connection so far.
  void forgetConnection() {
    std::lock_guard lock(mutex_);
    closes.clear();
    handshakes.clear();
  }
  std::size_t handshakeCount() {
    std::lock_guard lock(mutex_);
    return handshakes.size();
  }

  InboundSlots slots;
  PendingNotice notice;
  std::vector<std::chrono::nanoseconds> handshakes;
  std::vector<CloseInfo> closes;
  std::vector<std::string> handled;

 private:
  std::mutex mutex_;
  MessageRouter router_;
  ResponseDispatcher dispatcher_;
};

// Holds the session's io thread inside a task of its own until released.
class IoHold {
 public:
  explicit IoHold(ServerSession& session) {
    session.postToIoThread([this] {
      std::unique_lock lock(mutex_);
      entered_ = true;
      cv_.notify_all();
      cv_.wait(lock, [this] { return released_; });
    });
  }
  ~IoHold() { release(); }
  bool waitEntered() {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, 5s, [this] { return entered_; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool entered_ = false;
  bool released_ = false;
};

int unusedPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor a(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  return a.local_endpoint().port();
}

struct SessionFixture : ::testing::Test {
  FixedClock clock{{2026, 12, 15, 12, 0, 0}};
  WireCodec codec{clock};
  FakeZone zone{clock};
  PumpedHandOver handOver;
  Recorder recorder{codec, handOver};
  std::unique_ptr<ServerSession> session = std::make_unique<ServerSession>(recorder);

  ~SessionFixture() override {
    handOver.shutdown();
    session.reset();
  }
  bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
    return waitUntil(done, timeout, [this] { handOver.pumpOne(); });
  }
  void connect() {
    int before = zone.connections();
    ASSERT_TRUE(session->connectZone("127.0.0.1", zone.port()));
    ASSERT_TRUE(pumpUntil([&] { return recorder.handshakeCount() == 1 && zone.connections() > before; }));
    ASSERT_EQ(session->state(), ServerSession::State::Connected);
  }
};

TEST_F(SessionFixture, HandshakeThenGreetingThenRequests) {
  zone.greetWith("连接", "欢迎来到闲云一区");
  connect();
  EXPECT_GE(recorder.handshakes[0].count(), 0);
  ASSERT_TRUE(pumpUntil([&] { return recorder.handledCount() == 1; }));
  EXPECT_EQ(recorder.handled[0], "连接:欢迎来到闲云一区");
  EXPECT_FALSE(session->connectZone("127.0.0.1", zone.port()));  // not idle

  SessionCredentials who{"a", "b"};
  RequestSender sender(codec, *session, who);
  EXPECT_TRUE(sender.sendBare("基础三属性"));
  auto requests = zone.waitForRequests(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], R"({"类型":"基础三属性","数据":{"账号":"a","密码":"b"}})");
}

TEST_F(SessionFixture, RefusedConnectReports10061AndAllowsARetry) {
  ASSERT_TRUE(session->connectZone("127.0.0.1", unusedPort()));
  ASSERT_TRUE(pumpUntil([&] { return recorder.closeCount() == 1; }));
  EXPECT_EQ(recorder.lastClose().errorCode, kErrorRefused);
  EXPECT_EQ(recorder.lastClose().operation, SocketOperation::Connect);
  EXPECT_EQ(session->state(), ServerSession::State::Idle);
  EXPECT_FALSE(session->sendPack("x"));
  connect();
}

TEST_F(SessionFixture, HowTheConnectionEndsDecidesTheCode) {
  struct Case {
    const char* what;
    std::function<void()> end;
    int code;
  } cases[] = {
      {"server closes", [&] { zone.closeClient(); }, 0},
      {"server resets", [&] { zone.resetClient(); }, kErrorReset},
      {"local stop", [&] { session->disconnectZone(); }, 0},
      {"bad pack header", [&] { zone.sendRaw(std::string("\x05\x00\x00\x00hello", 9)); }, kErrorBadPack},
  };
  for (const auto& c : cases) {
    connect();
    recorder.forgetConnection();
    c.end();
    ASSERT_TRUE(pumpUntil([&] { return recorder.closeCount() == 1; })) << c.what;
    EXPECT_EQ(recorder.lastClose().errorCode, c.code) << c.what;
    EXPECT_EQ(session->state(), ServerSession::State::Idle) << c.what;
    recorder.forgetConnection();
  }
}

TEST_F(SessionFixture, ChangingZoneWhileConnectedClosesFirstThenConnects) {
  connect();
  session->disconnectZone();
  ASSERT_TRUE(session->connectZone("127.0.0.1", zone.port()));  // queued behind the stop
  EXPECT_FALSE(session->connectZone("127.0.0.1", zone.port()));
  ASSERT_TRUE(pumpUntil([&] { return recorder.handshakeCount() == 2 && zone.connections() == 2; }));
  ASSERT_EQ(recorder.closeCount(), 1u);
  EXPECT_EQ(recorder.lastClose().errorCode, 0);
  EXPECT_EQ(session->state(), ServerSession::State::Connected);
}

// The server ends the connection just as the player picks the zone again:
// the io thread has already found the end when the stop and the new connect
// are asked for. One close for that connection, then the new one connects.
TEST_F(SessionFixture, ServerCloseRacingAStopGivesOneCloseAndTheReconnect) {
  connect();
  IoHold first(*session);
  ASSERT_TRUE(first.waitEntered());
  ASSERT_TRUE(zone.closeClientAcknowledged());
  // Behind the io thread's next look at the socket, which finds the end.
  IoHold second(*session);
  first.release();
  ASSERT_TRUE(second.waitEntered());
  session->disconnectZone();
  ASSERT_TRUE(session->connectZone("127.0.0.1", zone.port()));
  second.release();

  ASSERT_TRUE(pumpUntil([&] { return recorder.handshakeCount() == 2 && zone.connections() == 2; }))
      << recorder.closeCount() << " closes";
  EXPECT_EQ(recorder.closeCount(), 1u);
  EXPECT_EQ(recorder.lastClose().errorCode, 0);
  EXPECT_EQ(session->state(), ServerSession::State::Connected);
}

TEST_F(SessionFixture, AConnectWhileOneIsPendingIsRefused) {
  ASSERT_TRUE(session->connectZone("127.0.0.1", zone.port()));
  EXPECT_FALSE(session->connectZone("127.0.0.1", zone.port()));
  ASSERT_TRUE(pumpUntil([&] { return recorder.handshakeCount() == 1; }));
  EXPECT_EQ(recorder.closeCount(), 0u);
}

TEST_F(SessionFixture, AHandOverHoldsBackLaterPacksButNotSends) {
  connect();
  zone.send("注册", "first");
  zone.send("挂机", R"({"灵石":"1"})");
  zone.send("挂机", R"({"灵石":"2"})");
  // The io thread now waits in the first hand-over; nothing else is handled
  // until the "UI" runs it.
  ASSERT_TRUE(waitUntil([&] { return handOver.waiting(); }, 5s));
  EXPECT_EQ(recorder.handledCount(), 0u);

  SessionCredentials who{"a", "b"};
  RequestSender sender(codec, *session, who);
  EXPECT_TRUE(sender.sendBare("人物属性"));
  EXPECT_EQ(zone.waitForRequests(1).size(), 1u);  // went out while the io thread waits

  ASSERT_TRUE(handOver.pumpOne());
  EXPECT_EQ(recorder.handledCount(), 1u);
  ASSERT_TRUE(pumpUntil([&] { return recorder.handledCount() == 3; }));
  EXPECT_EQ(recorder.handled, (std::vector<std::string>{"注册:first", "标签_修炼消息", "标签_修炼消息"}));
  EXPECT_EQ(recorder.slots.idle, R"({"灵石":"2"})");
}

// More than the socket takes at once: the rest waits for the io thread and
// goes out, in order, once the zone reads again.
TEST_F(SessionFixture, SendsPastWhatTheSocketTakesGoOutInOrder) {
  connect();
  zone.holdReading(true);
  const std::string filler = codec.encryptBody(R"({"类型":"x","数据":")" + std::string(1 << 20, 'x') + R"("})");
  constexpr std::size_t kFillers = 6;  // more than the socket buffers hold
  for (std::size_t i = 0; i < kFillers; ++i) EXPECT_TRUE(session->sendPack(filler));
  const std::string last = R"({"类型":"基础三属性","数据":{}})";
  EXPECT_TRUE(session->sendPack(codec.encryptBody(last)));
  zone.holdReading(false);
  const auto requests = zone.waitForRequests(kFillers + 1, 20s);
  ASSERT_EQ(requests.size(), kFillers + 1);
  EXPECT_EQ(requests.back(), last);
}

TEST_F(SessionFixture, StopAskedForDuringAHandOverDoesNotDeadlock) {
  connect();
  zone.send("信息框", "held");
  ASSERT_TRUE(waitUntil([&] { return handOver.waiting(); }, 5s));
  session->disconnectZone();  // returns at once though the io thread is busy
  ASSERT_TRUE(pumpUntil([&] { return recorder.closeCount() == 1; }));
  EXPECT_EQ(recorder.lastClose().errorCode, 0);
  EXPECT_EQ(recorder.handled, (std::vector<std::string>{"notice"}));
}

TEST_F(SessionFixture, EveryIncomingTypeIsRoutedAndGarbageIsDropped) {
  connect();
  zone.sendRaw(framePack("not a ciphertext of anything"));
  zone.sendText(R"({"类型":"未知","数据":"x"})");
  const char* types[] = {"连接",
                         "注册",
                         "登录",
                         "下线",
                         "新建角色",
                         "基础三属性",
                         "人物属性",
                         "灵石_背包",
                         "挂机",
                         "渡劫",
                         "物品_购买",
                         "专精_技能属性",
                         "队伍数据",
                         "信息框",
                         "杂项消息",
                         "副本_置状态",
                         "副本_取结果",
                         "取_排行榜",
                         "队伍_取队友战力",
                         "喜结良缘_是否同意",
                         "双修_是否同意",
                         "交易_是否同意",
                         "交易_进入交易",
                         "交易_交易内容",
                         "演武榜数据",
                         "BOSS血量",
                         "宗门_基础数据"};
  for (const char* t : types) zone.send(t, "{}");
  // 26 of the 27 types have a visible effect; 副本_取结果 has none.
  ASSERT_TRUE(pumpUntil([&] { return recorder.handledCount() == 26; }));
  EXPECT_EQ(recorder.handled.front(), "连接:{}");
  EXPECT_EQ(recorder.handled.back(), "标签_通用");
  EXPECT_EQ(session->state(), ServerSession::State::Connected);
}

TEST_F(SessionFixture, DestroyedWhileConnected) {
  connect();
  zone.send("挂机", "{}");
  ASSERT_TRUE(waitUntil([&] { return handOver.waiting(); }, 5s));
  handOver.shutdown();
  session.reset();  // must not hang on the io thread that waits for the UI
  SUCCEED();
}

}  // namespace
}  // namespace qinglan
