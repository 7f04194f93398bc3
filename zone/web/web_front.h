#pragma once
// The web port's reader, in front of the route table. cpp-httplib's own
// reader gives each connection a thread for as long as the client takes to
// send (a read time-out restarts with every byte) and buffers a request line
// whole before it checks the length, so a few slow or huge requests starve
// or swell the zone. Here Asio on a thread of its own reads each request
// whole, within a deadline and size limits, and only then hands it to a
// worker; a slow client costs a socket and a few kilobytes, never a worker.
// Connections are capped in all and per address like the game port's.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "protocol/result.h"
#include "zone/connection/zone_limits.h"
#include "zone/connection/zone_log.h"
#include "zone/connection/zone_options.h"

namespace qinglan::zone {

// Requests served on one kept-alive connection before it is closed.
inline constexpr std::size_t kWebRequestsPerConnection = 100;

struct WebRequest {
  std::string bytes;  // request line, headers and body, exactly one request
  std::string peerIp;
  int peerPort = 0;
  std::string localIp;
  int localPort = 0;
  bool lastOnConnection = false;  // the answer must close the connection
};

struct WebAnswer {
  std::string bytes;
  // Sent after `bytes` from a copy shared with other answers (the client
  // program); such answers are capped per address.
  std::shared_ptr<const std::string> sharedBody;
  bool close = false;
  std::chrono::milliseconds delay{0};  // held back this long before it goes out
};

class WebFront {
 public:
  // `serve` runs on a worker thread, one whole request at a time per worker.
  using Serve = std::function<WebAnswer(const WebRequest&)>;
  WebFront(const ZoneLimits& limits, ZoneLog& log, Serve serve);
  ~WebFront();
  WebFront(const WebFront&) = delete;
  WebFront& operator=(const WebFront&) = delete;

  // Binds, then serves on a thread of its own; the port bound comes back.
  Result<int> listen(const Endpoint& at);
  // Closes every connection and waits for the threads.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qinglan::zone
