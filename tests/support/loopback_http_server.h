#pragma once
// A cpp-httplib server on 127.0.0.1 and a free port, serving the routes the
// test sets up, for as long as the object lives.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace qinglan::test {

class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes) {
    routes(server_);
    // The socket listens once bound, so requests queue until the loop runs.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only reaches a loop that is running.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~LoopbackHttpServer() {
    server_.stop();
    thread_.join();
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(std::string_view path) const { return base() + std::string(path); }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
};

// "http://127.0.0.1:<port>" of a port that was free a moment ago and on
// which nothing listens now: connects to it are refused.
inline std::string refusingBase() {
  LoopbackHttpServer gone([](httplib::Server&) {});
  return gone.base();
}

}  // namespace qinglan::test
