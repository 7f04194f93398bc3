#include "zone/web/web_front.h"

#include <asio.hpp>

#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <map>
#include <thread>

#include "zone/connection/connection_gate.h"
#include "zone/connection/peer_address.h"
#include "zone/connection/tcp_listen.h"

namespace qinglan::zone {
namespace {

constexpr auto kWriteTimeout = std::chrono::seconds(10);
// After a refusal the rest of what the client sends is read and dropped for
// a moment, so that it sees the answer instead of a reset.
constexpr auto kLinger = std::chrono::seconds(1);
constexpr std::size_t kMaxLingerBytes = 1 << 20;

const char* reasonPhrase(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

bool sameWordIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

struct HeadFacts {
  int refusal = 0;  // a status to answer with instead of serving
  std::string why;
  std::size_t bodyLength = 0;
};

// What the front itself must know of a head (without its blank line): how
// long the body is. The rest is the route table's business.
HeadFacts readHeadFacts(std::string_view head, std::size_t maxBody) {
  HeadFacts facts;
  std::optional<std::string_view> length;
  std::size_t at = head.find("\r\n");
  while (at != std::string_view::npos) {
    std::size_t start = at + 2;
    at = head.find("\r\n", start);
    std::string_view line = head.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = line.substr(0, colon);
    std::string_view value = trimBlanks(line.substr(colon + 1));
    if (sameWordIgnoringCase(name, "transfer-encoding")) return {411, "a body without Content-Length", 0};
    if (!sameWordIgnoringCase(name, "content-length")) continue;
    if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string_view::npos ||
        (length && *length != value))
      return {400, "a bad Content-Length", 0};
    length = value;
  }
  if (length) facts.bodyLength = std::stoul(std::string(*length));
  if (facts.bodyLength > maxBody) return {413, "a body over " + std::to_string(maxBody) + " bytes", 0};
  return facts;
}

}  // namespace

struct WebFront::Impl {
  struct Conn {
    Conn(asio::ip::tcp::socket s, std::uint64_t id) : socket(std::move(s)), timer(socket.get_executor()), id(id) {}
    asio::ip::tcp::socket socket;
    asio::steady_timer timer;
    std::uint64_t id;
    std::string ip;
    std::string group;
    int port = 0;
    std::string localIp;
    int localPort = 0;
    std::string in;
    std::array<char, 4096> buffer{};
    std::string out;
    std::shared_ptr<const std::string> body;  // a shared body going out after `out`
    bool downloading = false;                 // counted in `downloads`
    std::size_t need = 0;                     // bytes of the request once its head is in
    std::size_t served = 0;
    std::size_t lingered = 0;
    std::uint64_t timerTurn = 0;  // a wait from an older turn is stale
    bool headStarted = false;
    bool open = true;
  };
  using ConnPtr = std::shared_ptr<Conn>;

  Impl(const ZoneLimits& l, ZoneLog& log, Serve s)
      : limits(l),
        log(log),
        serve(std::move(s)),
        pool(l.webWorkers),
        gate(l.webConnections, l.webConnectionsPerAddress) {}

  ZoneLimits limits;
  ZoneLog& log;
  Serve serve;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(io)};
  asio::ip::tcp::acceptor acceptor{io};
  asio::steady_timer acceptRetry{io};
  asio::thread_pool pool;
  ConnectionGate gate;
  std::map<std::uint64_t, ConnPtr> conns;
  std::map<std::string, std::size_t> downloads;  // shared-body answers going out, per address group
  std::uint64_t nextId = 1;
  bool closing = false;
  bool stopped = false;
  std::thread thread;

  void accept() {
    acceptor.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
      if (closing || ec == asio::error::operation_aborted) return;
      if (ec) {
        log.repeated("web accept", "error: accepting a web connection: " + ec.message());
        acceptRetry.expires_after(std::chrono::seconds(1));
        acceptRetry.async_wait([this](std::error_code waitError) {
          if (!waitError && !closing) accept();
        });
        return;
      }
      opened(std::move(socket));
      accept();
    });
  }

  void opened(asio::ip::tcp::socket socket) {
    std::error_code ec;
    auto remote = socket.remote_endpoint(ec);
    if (ec) return;
    auto local = socket.local_endpoint(ec);
    if (ec) return;
    auto c = std::make_shared<Conn>(std::move(socket), nextId++);
    c->ip = plainAddress(remote.address().to_string());
    c->port = remote.port();
    c->group = addressGroup(c->ip);
    c->localIp = plainAddress(local.address().to_string());
    c->localPort = local.port();
    auto admission = gate.admit(c->id, c->group);
    if (!admission.admitted) {
      log.once("web refused " + c->group,
               "error: web connection from " + c->ip + " refused: " + std::to_string(gate.countFor(c->group)) +
                   " from there and " + std::to_string(gate.size()) + " in all, none of them idle");
      c->socket.close(ec);
      return;
    }
    if (admission.evicted) {
      auto idle = conns.find(*admission.evicted);
      if (idle != conns.end()) closeNow(idle->second);
    }
    conns.emplace(c->id, c);
    c->socket.set_option(asio::ip::tcp::no_delay(true), ec);
    c->headStarted = true;
    armHeadTimer(c);
    parse(c);
  }

  template <typename F>
  void arm(const ConnPtr& c, std::chrono::steady_clock::duration after, F onExpiry) {
    auto turn = ++c->timerTurn;
    c->timer.expires_after(after);
    c->timer.async_wait([c, turn, onExpiry](std::error_code ec) {
      if (ec || !c->open || turn != c->timerTurn) return;
      onExpiry();
    });
  }

  void disarm(const ConnPtr& c) {
    ++c->timerTurn;
    c->timer.cancel();
  }

  void armHeadTimer(const ConnPtr& c) {
    arm(c, limits.webHeadTimeout, [this, c] {
      if (c->in.empty()) {
        closeNow(c);
      } else {
        refuse(c, 408, "took longer than " + std::to_string(limits.webHeadTimeout.count()) + " ms to send a request");
      }
    });
  }

  void parse(const ConnPtr& c) {
    if (c->need == 0) {
      auto end = c->in.find("\r\n\r\n");
      auto lineEnd = c->in.find("\r\n");
      std::size_t line = lineEnd == std::string::npos ? c->in.size() : lineEnd;
      if (line > limits.webMaxLine)
        return refuse(c, 414, "request line over " + std::to_string(limits.webMaxLine) + " bytes");
      std::size_t head = end == std::string::npos ? c->in.size() : end + 4;
      if (head > limits.webMaxHead)
        return refuse(c, 431, "request head over " + std::to_string(limits.webMaxHead) + " bytes");
      if (end == std::string::npos) return readMore(c);
      HeadFacts facts = readHeadFacts(std::string_view(c->in).substr(0, end), limits.webMaxBody);
      if (facts.refusal != 0) return refuse(c, facts.refusal, facts.why);
      c->need = end + 4 + facts.bodyLength;
    }
    if (c->in.size() < c->need) return readMore(c);
    dispatch(c);
  }

  void readMore(const ConnPtr& c) {
    c->socket.async_read_some(asio::buffer(c->buffer), [this, c](std::error_code ec, std::size_t n) {
      if (!c->open) return;
      if (ec) return closeNow(c);
      c->in.append(c->buffer.data(), n);
      if (!c->headStarted) {
        c->headStarted = true;
        armHeadTimer(c);
      }
      parse(c);
    });
  }

  // Whether the client has hung up, without taking what it may have sent.
  static bool gone(const ConnPtr& c) {
    char ch = 0;
    ssize_t n = ::recv(c->socket.native_handle(), &ch, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
  }

  void dispatch(const ConnPtr& c) {
    // A request sent behind others by a client that has since left is not
    // worth a worker.
    if (c->served > 0 && gone(c)) return closeNow(c);
    disarm(c);
    gate.setWaiting(c->id, false);
    WebRequest request{
        c->in.substr(0, c->need), c->ip, c->port, c->localIp, c->localPort, c->served + 1 >= kWebRequestsPerConnection};
    c->in.erase(0, c->need);
    c->need = 0;
    asio::post(pool, [this, c, request = std::move(request)] {
      WebAnswer answer = serve(request);
      if (request.lastOnConnection) answer.close = true;
      asio::post(io, [this, c, answer = std::move(answer)]() mutable { answered(c, std::move(answer)); });
    });
  }

  void answered(const ConnPtr& c, WebAnswer answer) {
    if (!c->open) return;
    if (answer.delay.count() > 0) {
      // A refusal held back: it may give its place to a newcomer, and a
      // client that leaves meanwhile frees it at once.
      auto delay = answer.delay;
      answer.delay = std::chrono::milliseconds(0);
      auto held = std::make_shared<WebAnswer>(std::move(answer));
      gate.setWaiting(c->id, true);
      arm(c, delay, [this, c, held] {
        gate.setWaiting(c->id, false);
        answered(c, std::move(*held));
      });
      c->socket.async_wait(asio::ip::tcp::socket::wait_read, [this, c](std::error_code ec) {
        if (!ec && c->open && gone(c)) closeNow(c);
      });
      return;
    }
    if (answer.sharedBody) {
      // The body is shared, but a peer that never reads still holds a
      // socket and its kernel buffers: a few at a time per address.
      std::size_t& running = downloads[c->group];
      if (running >= limits.webDownloadsPerAddress) {
        return refuse(c, 503, std::to_string(running) + " downloads from there are running");
      }
      ++running;
      c->downloading = true;
      c->body = std::move(answer.sharedBody);
    }
    c->out = std::move(answer.bytes);
    bool close = answer.close;
    arm(c, kWriteTimeout, [this, c] { closeNow(c); });
    const std::array<asio::const_buffer, 2> parts{asio::buffer(c->out),
                                                  c->body ? asio::buffer(*c->body) : asio::const_buffer()};
    asio::async_write(c->socket, parts, [this, c, close](std::error_code ec, std::size_t) {
      if (!c->open) return;
      endDownload(c);
      if (ec) return closeNow(c);
      ++c->served;
      if (close) return linger(c);
      // Kept alive: wait for the next request, idle until its first byte.
      gate.setWaiting(c->id, true);
      c->headStarted = !c->in.empty();
      if (c->headStarted) {
        armHeadTimer(c);
      } else {
        arm(c, limits.webKeepAlive, [this, c] { closeNow(c); });
      }
      parse(c);
    });
  }

  void refuse(const ConnPtr& c, int status, const std::string& why) {
    log.once("web request refused " + c->group,
             "error: web request from " + c->ip + " refused (" + std::to_string(status) + "): " + why);
    disarm(c);
    gate.setWaiting(c->id, false);
    c->in.clear();
    c->in.shrink_to_fit();
    c->out = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    arm(c, kWriteTimeout, [this, c] { closeNow(c); });
    asio::async_write(c->socket, asio::buffer(c->out), [this, c](std::error_code ec, std::size_t) {
      if (!c->open) return;
      if (ec) return closeNow(c);
      linger(c);
    });
  }

  // Ends our side, then drops what the client still sends for a moment;
  // a newcomer may take its place meanwhile.
  void linger(const ConnPtr& c) {
    std::error_code ec;
    c->socket.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    gate.setWaiting(c->id, true);
    arm(c, kLinger, [this, c] { closeNow(c); });
    drain(c);
  }

  void drain(const ConnPtr& c) {
    c->socket.async_read_some(asio::buffer(c->buffer), [this, c](std::error_code ec, std::size_t n) {
      if (!c->open) return;
      c->lingered += n;
      if (ec || c->lingered > kMaxLingerBytes) return closeNow(c);
      drain(c);
    });
  }

  void endDownload(const ConnPtr& c) {
    c->body.reset();
    if (!c->downloading) return;
    c->downloading = false;
    auto at = downloads.find(c->group);
    if (at != downloads.end() && --at->second == 0) downloads.erase(at);
  }

  void closeNow(const ConnPtr& c) {
    if (!c->open) return;
    endDownload(c);
    c->open = false;
    disarm(c);
    std::error_code ec;
    c->socket.close(ec);
    gate.remove(c->id);
    conns.erase(c->id);
  }

  void closeAll() {
    closing = true;
    std::error_code ec;
    acceptor.close(ec);
    acceptRetry.cancel();
    auto all = conns;
    for (auto& [id, c] : all) closeNow(c);
    work.reset();
  }
};

WebFront::WebFront(const ZoneLimits& limits, ZoneLog& log, Serve serve)
    : impl_(std::make_unique<Impl>(limits, log, std::move(serve))) {}

WebFront::~WebFront() { stop(); }

Result<int> WebFront::listen(const Endpoint& at) {
  Impl& p = *impl_;
  auto port = listenAt(p.acceptor, at, "web");
  if (!port) return port;
  p.accept();
  p.thread = std::thread([&p] { p.io.run(); });
  return port;
}

void WebFront::stop() {
  Impl& p = *impl_;
  if (p.stopped) return;
  p.stopped = true;
  if (p.thread.joinable()) {
    asio::post(p.io, [&p] { p.closeAll(); });
    p.thread.join();
  }
  p.pool.join();
}

}  // namespace qinglan::zone
