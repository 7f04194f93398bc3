#pragma once
// A small loopback client of the game protocol built on the core (request
// table, codec, framing, message decoding), for tests and benchmarks that
// talk to a real qinglan-zone. Blocking, one thread, deadlines everywhere.

#include <chrono>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/protocol_names.h"
#include "core/request_envelope.h"
#include "protocol/clock.h"
#include "protocol/pack_framer.h"
#include "protocol/random.h"
#include "protocol/wire_codec.h"

namespace qinglan::test {

// A clock the test moves while the zone reads it on its own threads.
class ZoneTestClock final : public Clock {
 public:
  explicit ZoneTestClock(DateTime at) : at_(at) {}
  DateTime now() const override {
    std::lock_guard lock(mutex_);
    return at_;
  }
  void set(DateTime at) {
    std::lock_guard lock(mutex_);
    at_ = at;
  }

 private:
  mutable std::mutex mutex_;
  DateTime at_;
};

// Scripted picks the test pushes while the zone's io thread draws them;
// once the script runs out, the low end of the asked range, or a pick from
// a seeded engine when the test gave a seed.
class ZoneTestRandom final : public Random {
 public:
  void push(std::initializer_list<int> picks) {
    std::lock_guard lock(mutex_);
    for (int p : picks) script_.push(p);
    scripted_ += picks.size();
  }
  void seed(std::uint32_t seed) {
    std::lock_guard lock(mutex_);
    seeded_.emplace(seed);
  }
  int between(int low, int high) override {
    std::lock_guard lock(mutex_);
    if (scripted_ > 0) {
      --scripted_;
      return script_.between(low, high);
    }
    return seeded_ ? seeded_->between(low, high) : low;
  }
  // Drops the picks nobody drew.
  void clear() {
    std::lock_guard lock(mutex_);
    script_ = ScriptedRandom{};
    scripted_ = 0;
  }

 private:
  std::mutex mutex_;
  ScriptedRandom script_;
  std::size_t scripted_ = 0;
  std::optional<SystemRandom> seeded_;
};

struct ZoneMessage {
  MessageKind kind;
  std::string data;  // 数据 as text (compact JSON for objects)
};

class ZoneClient final : public PackSink {
 public:
  static constexpr std::chrono::milliseconds kWait{5000};

  explicit ZoneClient(const Clock& clock, std::string datePicture = std::string(WireCodec::kDefaultDatePicture));
  ~ZoneClient() override;
  ZoneClient(const ZoneClient&) = delete;
  ZoneClient& operator=(const ZoneClient&) = delete;

  // `from`: the local address to connect from (127.0.0.2 and up stand for
  // other machines); empty: the system's pick.
  bool connect(int port, const std::string& host = "127.0.0.1", const std::string& from = {});
  void close();

  // Requests carry `credentials` (set them, or use signIn).
  SessionCredentials credentials;
  bool send(std::string_view type, std::initializer_list<std::string_view> values = {});
  bool sendAs(const SessionCredentials& as, std::string_view type, std::initializer_list<std::string_view> values = {});
  // A JSON text enciphered and framed as one pack.
  bool sendJson(std::string_view json);
  // Bytes straight onto the socket, framing and all.
  bool sendRaw(std::string_view bytes);
  bool sendPack(std::string_view body) override;

  // The next message, or the first one of a kind (others stay queued).
  std::optional<ZoneMessage> next(std::chrono::milliseconds wait = kWait);
  std::optional<ZoneMessage> waitFor(MessageKind kind, std::chrono::milliseconds wait = kWait);
  // Everything that arrives within the wait.
  std::deque<ZoneMessage> collect(std::chrono::milliseconds wait);
  void forget() { queue_.clear(); }
  // True once the zone has closed this connection (within the wait).
  bool closedByPeer(std::chrono::milliseconds wait = kWait);

  // 登录 and the answer text; sets credentials on "登陆成功"/"暂无角色".
  std::string signIn(const std::string& account, const std::string& password, const std::string& machineCode);
  std::string registerAccount(const std::string& account, const std::string& password, const std::string& machineCode);

  int fd() const { return fd_; }

 private:
  // Reads what is there within the wait; false on close or error.
  bool pump(std::chrono::steady_clock::time_point deadline);

  WireCodec codec_;
  int fd_ = -1;
  bool peerClosed_ = false;
  PackFramer framer_;
  std::deque<ZoneMessage> queue_;
};

// The machine code of the n-th test machine: 32 hex digits.
std::string testMachineCode(int n);

}  // namespace qinglan::test
