#include "core/server_session.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <asio.hpp>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

#include "protocol/pack_framer.h"

namespace qinglan {

int windowsSocketError(const std::error_code& ec) {
  if (!ec) return 0;
  if (ec == asio::error::eof || ec == asio::error::operation_aborted) return 0;
  if (ec == asio::error::connection_refused) return kErrorRefused;
  if (ec == asio::error::connection_reset || ec == asio::error::broken_pipe) return kErrorReset;
  if (ec == asio::error::connection_aborted) return kErrorAborted;
  if (ec == asio::error::timed_out) return kErrorTimedOut;
  if (ec == asio::error::host_unreachable) return 10065;
  if (ec == asio::error::network_unreachable) return 10051;
  if (ec == asio::error::network_down) return 10050;
  if (ec == asio::error::network_reset) return 10052;
  if (ec == asio::error::address_in_use) return 10048;
  if (ec == asio::error::host_not_found || ec == asio::error::host_not_found_try_again || ec == asio::error::no_data ||
      ec == asio::error::service_not_found)
    return kErrorHostNotFound;
  // Anything else ended the connection the way a reset does.
  return kErrorReset;
}

// Handlers capture `this`: the io thread is joined before the Impl goes, and
// handlers still queued then are destroyed with the io_context, never run.
//
// Every connection attempt has an id. The attempt whose close is still owed
// is live_; a close is reported only for the live attempt, so a stop and a
// server close racing for the same connection report it once, and a stop
// left over from an attempt that has already ended touches nothing.
class ServerSession::Impl {
 public:
  Impl(SessionListener& listener, SessionOptions options)
      : listener_(listener), options_(options), work_(asio::make_work_guard(io_)), resolver_(io_) {}

  void start() {
    thread_ = std::thread([this] { io_.run(); });
  }

  void shutdown() {
    destroying_ = true;
    asio::post(io_, [self = this] {
      self->resolver_.cancel();
      self->closeSocket();
      self->work_.reset();
      self->io_.stop();
    });
    if (thread_.joinable()) thread_.join();
  }

  // A connect asked for while a stop is under way waits behind it: the
  // stop's close notification comes first, then the new attempt starts.
  bool connect(const std::string& host, int port) {
    std::uint64_t id = 0;
    {
      std::lock_guard lock(stateMutex_);
      if (state_ == State::Idle) {
        state_ = State::Connecting;
        id = live_ = ++attempts_;
      } else if (state_ == State::Stopping && queued_ == 0) {
        id = queued_ = ++attempts_;
      } else {
        return false;
      }
    }
    auto portText = std::to_string(static_cast<std::uint16_t>(port));
    asio::post(io_, [self = this, host, portText, id] {
      if (!self->isLive(id, State::Connecting)) return;
      self->current_ = id;
      auto mark = std::chrono::steady_clock::now();
      self->resolver_.async_resolve(host, portText, asio::ip::resolver_base::numeric_service,
                                    [self, id, mark](const std::error_code& ec,
                                                     asio::ip::tcp::resolver::results_type results) {
                                      if (id != self->current_) return;
                                      if (ec) return self->finish(id, ec, SocketOperation::Connect);
                                      self->connectTo(std::move(results), id, mark);
                                    });
    });
    return true;
  }

  void disconnect() {
    std::uint64_t id = 0;
    {
      std::lock_guard lock(stateMutex_);
      if (state_ != State::Connecting && state_ != State::Connected) return;
      state_ = State::Stopping;
      id = live_;
    }
    asio::post(io_, [self = this, id] {
      // The connection may have ended on its own meanwhile, and a queued
      // connect may have taken over the resolver.
      if (!self->isLive(id, State::Stopping)) return;
      self->resolver_.cancel();
      self->finish(id, {}, SocketOperation::Close);
    });
  }

  // Goes out on the caller's thread at once; what the socket does not take
  // now waits for the io thread.
  bool send(std::string_view body) {
    std::string pack = framePack(body);
    if (pack.empty()) return false;
    std::lock_guard lock(sendMutex_);
    if (fd_ < 0) return false;
    outgoing_ += pack;
    if (!writeWaiting_) flushLocked();
    return true;
  }

  State state() const {
    std::lock_guard lock(stateMutex_);
    return state_;
  }

  void post(std::function<void()> fn) { asio::post(io_, std::move(fn)); }

 private:
  bool isLive(std::uint64_t id, State state) const {
    std::lock_guard lock(stateMutex_);
    return id == live_ && state_ == state;
  }

  void connectTo(asio::ip::tcp::resolver::results_type results, std::uint64_t id,
                 std::chrono::steady_clock::time_point mark) {
    socket_ = std::make_unique<asio::ip::tcp::socket>(io_);
    asio::async_connect(*socket_, results,
                        [self = this, id, mark](const std::error_code& ec, const asio::ip::tcp::endpoint&) {
                          if (id != self->current_) return;
                          if (ec) return self->finish(id, ec, SocketOperation::Connect);
                          self->connected(id, mark);
                        });
  }

  void connected(std::uint64_t id, std::chrono::steady_clock::time_point mark) {
    {
      std::lock_guard lock(stateMutex_);
      // A stop asked for meanwhile is queued and closes the socket.
      if (id != live_ || state_ != State::Connecting) return;
      state_ = State::Connected;
    }
    applyKeepAlive();
    {
      std::lock_guard lock(sendMutex_);
      fd_ = socket_->native_handle();
      fdId_ = id;
      outgoing_.clear();
      writeWaiting_ = false;
    }
    framer_ = PackFramer(options_.maxPackBody);
    if (!destroying_) listener_.onHandshake(std::chrono::steady_clock::now() - mark);
    readMore();
  }

  void applyKeepAlive() {
    int fd = socket_->native_handle();
    int on = 1;
    int idle = static_cast<int>(options_.keepAliveTime.count() / 1000);
    int interval = static_cast<int>(options_.keepAliveInterval.count() / 1000);
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  }

  void readMore() {
    auto id = current_;
    socket_->async_read_some(asio::buffer(readBuffer_), [self = this, id](const std::error_code& ec, std::size_t n) {
      if (id != self->current_) return;
      if (ec) return self->finish(id, ec, SocketOperation::Receive);
      std::vector<std::string> bodies;
      bool ok = self->framer_.feed(std::string_view(self->readBuffer_.data(), n), bodies);
      for (const auto& body : bodies) {
        if (self->destroying_) return;
        self->listener_.onReceive(body);
        // A stop asked for while the handler ran ends the connection here.
        if (id != self->current_ || self->state() == State::Stopping) return;
      }
      if (!ok)
        return self->finish(id, std::error_code(kErrorBadPack, std::generic_category()), SocketOperation::Receive,
                            kErrorBadPack);
      self->readMore();
    });
  }

  // Writes what the socket takes now; the rest waits for writability on the
  // io thread. Called with sendMutex_ held, on any thread: it reads only
  // what that lock guards.
  void flushLocked() {
    while (!outgoing_.empty()) {
      ssize_t n = ::send(fd_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        outgoing_.erase(0, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        writeWaiting_ = true;
        asio::post(io_, [self = this, id = fdId_] {
          if (id != self->current_ || !self->socket_) return;
          self->socket_->async_wait(asio::socket_base::wait_write, [self, id](const std::error_code& ec) {
            if (ec || id != self->current_) return;
            std::lock_guard lock(self->sendMutex_);
            self->writeWaiting_ = false;
            if (self->fd_ >= 0) self->flushLocked();
          });
        });
        return;
      }
      // The read side sees the broken connection and reports it.
      outgoing_.clear();
      return;
    }
  }

  void closeSocket() {
    std::lock_guard lock(sendMutex_);
    fd_ = -1;
    fdId_ = 0;
    outgoing_.clear();
    writeWaiting_ = false;
    if (socket_) {
      std::error_code ignored;
      socket_->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      socket_->close(ignored);
    }
  }

  // Ends attempt `id` and notifies once, unless its close has already been
  // reported. Runs on the io thread.
  void finish(std::uint64_t id, const std::error_code& ec, SocketOperation operation, int codeOverride = -1) {
    {
      std::lock_guard lock(stateMutex_);
      if (id == 0 || id != live_) return;
      // A connect queued behind this stop takes over.
      live_ = queued_;
      queued_ = 0;
      state_ = live_ != 0 ? State::Connecting : State::Idle;
    }
    closeSocket();
    current_ = 0;
    CloseInfo info{codeOverride >= 0 ? codeOverride : windowsSocketError(ec), operation, id};
    if (!destroying_) listener_.onClose(info);
  }

  SessionListener& listener_;
  SessionOptions options_;
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  asio::ip::tcp::resolver resolver_;
  std::unique_ptr<asio::ip::tcp::socket> socket_;
  std::thread thread_;

  mutable std::mutex stateMutex_;
  State state_ = State::Idle;
  std::uint64_t attempts_ = 0;
  std::uint64_t live_ = 0;    // the attempt whose close is still owed
  std::uint64_t queued_ = 0;  // the connect waiting behind a stop

  std::uint64_t current_ = 0;  // the attempt the io thread works on; io thread only
  std::atomic<bool> destroying_{false};
  PackFramer framer_;
  std::array<char, 65536> readBuffer_{};

  std::mutex sendMutex_;
  int fd_ = -1;
  std::uint64_t fdId_ = 0;  // the attempt fd_ belongs to
  std::string outgoing_;
  bool writeWaiting_ = false;
};

ServerSession::ServerSession(SessionListener& listener, SessionOptions options)
    : impl_(std::make_unique<Impl>(listener, options)) {
  impl_->start();
}

ServerSession::~ServerSession() { impl_->shutdown(); }

bool ServerSession::connectZone(const std::string& host, int port) { return impl_->connect(host, port); }
void ServerSession::disconnectZone() { impl_->disconnect(); }
bool ServerSession::sendPack(std::string_view body) { return impl_->send(body); }
ServerSession::State ServerSession::state() const { return impl_->state(); }
void ServerSession::postToIoThread(std::function<void()> fn) { impl_->post(std::move(fn)); }

}  // namespace qinglan
