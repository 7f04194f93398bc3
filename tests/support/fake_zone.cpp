#include "support/fake_zone.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <asio.hpp>
#include <deque>
#include <future>
#include <thread>

#include "protocol/json_document.h"
#include "protocol/pack_framer.h"

namespace qinglan::test {

std::string messageText(const std::string& type, const std::string& data) {
  JsonDocument doc;
  doc.setText("类型", type);
  if (!data.empty() && (data.front() == '{' || data.front() == '[')) {
    if (!doc.setJson("数据", data)) doc.setText("数据", data);
  } else {
    doc.setText("数据", data);
  }
  return doc.toText();
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               const std::function<void()>& idle) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    if (idle) {
      idle();
    } else {
      std::this_thread::yield();
    }
  }
  return true;
}

class FakeZone::Impl {
 public:
  Impl(const Clock& clock, std::string datePicture)
      : codec_(clock, std::move(datePicture)),
        acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    accept();
    thread_ = std::thread([this] { io_.run(); });
  }

  ~Impl() {
    asio::post(io_, [this] {
      std::error_code ignored;
      acceptor_.close(ignored);
      if (client_) client_->close(ignored);
      io_.stop();
    });
    thread_.join();
  }

  int port() const { return acceptor_.local_endpoint().port(); }

  void greetWith(std::string type, std::string data) {
    std::lock_guard lock(mutex_);
    greetings_.emplace_back(std::move(type), std::move(data));
  }

  void replyTo(std::string requestType, std::vector<std::pair<std::string, std::string>> messages) {
    std::lock_guard lock(mutex_);
    replies_[std::move(requestType)] = std::move(messages);
  }

  bool sendRaw(std::string bytes) {
    std::promise<bool> done;
    auto result = done.get_future();
    asio::post(io_, [this, bytes = std::move(bytes), &done]() mutable {
      if (!client_ || !client_->is_open()) return done.set_value(false);
      std::error_code ec;
      asio::write(*client_, asio::buffer(bytes), ec);
      done.set_value(!ec);
    });
    return result.get();
  }

  bool sendText(const std::string& text) { return sendRaw(framePack(codec_.encryptBody(text))); }

  void closeClient(bool reset) {
    std::promise<void> done;
    asio::post(io_, [this, reset, &done] {
      if (client_ && client_->is_open()) {
        std::error_code ignored;
        if (reset)
          client_->set_option(asio::socket_base::linger(true, 0), ignored);
        else
          client_->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        client_->close(ignored);
      }
      done.set_value();
    });
    done.get_future().wait();
  }

  bool closeClientAcknowledged(Ms timeout) {
    std::promise<bool> done;
    asio::post(io_, [this, timeout, &done] {
      if (!client_ || !client_->is_open()) return done.set_value(false);
      std::error_code ignored;
      client_->shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
      // FIN_WAIT2: the peer has acknowledged our FIN.
      bool acknowledged = waitUntil(
          [&] {
            tcp_info info{};
            socklen_t length = sizeof info;
            return ::getsockopt(client_->native_handle(), IPPROTO_TCP, TCP_INFO, &info, &length) == 0 &&
                   info.tcpi_state == TCP_FIN_WAIT2;
          },
          timeout);
      client_->close(ignored);
      done.set_value(acknowledged);
    });
    return done.get_future().get();
  }

  void holdReading(bool hold) {
    asio::post(io_, [this, hold] {
      readingHeld_ = hold;
      if (!hold && readPaused_ && client_ && client_->is_open()) {
        readPaused_ = false;
        read();
      }
    });
  }

  bool waitForClient(Ms timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return connections_ > 0; });
  }

  std::vector<std::string> waitForRequests(std::size_t n, Ms timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return requests_.size() >= n; });
    return requests_;
  }

  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  int connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
  }

 private:
  void accept() {
    acceptor_.async_accept([this](const std::error_code& ec, asio::ip::tcp::socket socket) {
      if (ec) return;
      client_ = std::make_unique<asio::ip::tcp::socket>(std::move(socket));
      framer_ = PackFramer();
      std::vector<std::pair<std::string, std::string>> greetings;
      {
        std::lock_guard lock(mutex_);
        ++connections_;
        greetings = greetings_;
      }
      changed_.notify_all();
      for (auto& [type, data] : greetings) writeNow(messageText(type, data));
      read();
      accept();
    });
  }

  void writeNow(const std::string& text) {
    std::error_code ignored;
    if (client_) asio::write(*client_, asio::buffer(framePack(codec_.encryptBody(text))), ignored);
  }

  void read() {
    if (readingHeld_) {
      readPaused_ = true;
      return;
    }
    auto* socket = client_.get();
    socket->async_read_some(asio::buffer(buffer_), [this, socket](const std::error_code& ec, std::size_t n) {
      if (ec || socket != client_.get()) return;
      std::vector<std::string> bodies;
      framer_.feed(std::string_view(buffer_.data(), n), bodies);
      for (const auto& body : bodies) {
        std::string text = codec_.decryptBody(body);
        std::vector<std::pair<std::string, std::string>> replies;
        {
          std::lock_guard lock(mutex_);
          requests_.push_back(text);
          auto it = replies_.find(JsonDocument::fromText(text).text("类型"));
          if (it != replies_.end()) replies = it->second;
        }
        changed_.notify_all();
        for (auto& [type, data] : replies) writeNow(messageText(type, data));
      }
      read();
    });
  }

  WireCodec codec_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::unique_ptr<asio::ip::tcp::socket> client_;
  PackFramer framer_;
  std::array<char, 65536> buffer_{};
  bool readingHeld_ = false;  // io thread only
  bool readPaused_ = false;
  std::thread thread_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<std::string, std::string>> greetings_;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> replies_;
  std::vector<std::string> requests_;
  int connections_ = 0;
};

FakeZone::FakeZone(const Clock& clock, std::string datePicture)
    : impl_(std::make_unique<Impl>(clock, std::move(datePicture))) {}
FakeZone::~FakeZone() = default;
int FakeZone::port() const { return impl_->port(); }
void FakeZone::greetWith(std::string type, std::string data) { impl_->greetWith(std::move(type), std::move(data)); }
void FakeZone::replyTo(std::string requestType, std::vector<std::pair<std::string, std::string>> messages) {
  impl_->replyTo(std::move(requestType), std::move(messages));
}
bool FakeZone::send(const std::string& type, const std::string& data) {
  return impl_->sendText(messageText(type, data));
}
bool FakeZone::sendText(const std::string& jsonText) { return impl_->sendText(jsonText); }
bool FakeZone::sendRaw(const std::string& bytes) { return impl_->sendRaw(bytes); }
void FakeZone::closeClient() { impl_->closeClient(false); }
void FakeZone::resetClient() { impl_->closeClient(true); }
bool FakeZone::closeClientAcknowledged(Ms timeout) { return impl_->closeClientAcknowledged(timeout); }
void FakeZone::holdReading(bool hold) { impl_->holdReading(hold); }
bool FakeZone::waitForClient(Ms timeout) { return impl_->waitForClient(timeout); }
std::vector<std::string> FakeZone::waitForRequests(std::size_t n, Ms timeout) {
  return impl_->waitForRequests(n, timeout);
}
std::vector<std::string> FakeZone::requests() const { return impl_->requests(); }
int FakeZone::connections() const { return impl_->connections(); }

}  // namespace qinglan::test
