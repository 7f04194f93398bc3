#pragma once
// A loopback game server for tests: real TCP, real framing and cipher, and
// replies scripted by the test. One client at a time is served.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/clock.h"
#include "protocol/wire_codec.h"

namespace qinglan::test {

class FakeZone {
 public:
  using Ms = std::chrono::milliseconds;

  // Listens on 127.0.0.1 at a free port. The codec uses the given clock.
  explicit FakeZone(const Clock& clock, std::string datePicture = std::string(WireCodec::kDefaultDatePicture));
  ~FakeZone();
  FakeZone(const FakeZone&) = delete;
  FakeZone& operator=(const FakeZone&) = delete;

  int port() const;

  // Messages sent to every client as soon as it connects.
  void greetWith(std::string type, std::string data);
  // Messages sent whenever a request of `requestType` arrives.
  void replyTo(std::string requestType, std::vector<std::pair<std::string, std::string>> messages);

  // Sends {"类型":type,"数据":data} to the current client; data is JSON text
  // when it starts with { or [, a string otherwise.
  bool send(const std::string& type, const std::string& data);
  bool sendText(const std::string& jsonText);
  bool sendRaw(const std::string& bytes);

  void closeClient();  // orderly close
  void resetClient();  // RST
  // Orderly close that returns once the client's kernel has acknowledged
  // the end, so the end-of-stream waits there to be read; false if it did
  // not within the timeout.
  bool closeClientAcknowledged(Ms timeout = Ms(5000));

  // While held, nothing more is read from the client: its sends fill the
  // socket buffers and wait.
  void holdReading(bool hold);

  bool waitForClient(Ms timeout = Ms(5000));
  // Waits until at least n requests arrived; returns them (decrypted JSON text).
  std::vector<std::string> waitForRequests(std::size_t n, Ms timeout = Ms(5000));
  std::vector<std::string> requests() const;
  int connections() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// Builds {"类型":type,"数据":data} the way the zone does.
std::string messageText(const std::string& type, const std::string& data);

// Waits for a condition with a deadline, calling `idle` between checks (for
// example to process Qt events). True when the condition held in time.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               const std::function<void()>& idle = {});

}  // namespace qinglan::test
