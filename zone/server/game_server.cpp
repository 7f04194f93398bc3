#include "zone/server/game_server.h"

#include <array>
#include <deque>

#include "protocol/json_document.h"
#include "protocol/pack_framer.h"
#include "zone/connection/peer_address.h"
#include "zone/connection/tcp_listen.h"
#include "zone/game/zone_messages.h"

namespace qinglan::zone {

class GameServer::Connection {
 public:
  Connection(asio::ip::tcp::socket s, ConnectionId id, std::size_t maxBody, std::string ip, std::string peer)
      : socket(std::move(s)),
        packTimer(socket.get_executor()),
        id(id),
        framer(maxBody),
        group(addressGroup(ip)),
        ip(std::move(ip)),
        peer(std::move(peer)) {}

  asio::ip::tcp::socket socket;
  asio::steady_timer packTimer;  // runs while part of a pack is in
  ConnectionId id;
  PackFramer framer;
  std::string group;  // what the per-address limits count under
  std::string ip;
  std::string peer;
  std::array<char, 16384> readBuffer{};
  std::string pendingOut;  // waits for the write in flight
  std::string writing;     // the write in flight
  bool open = true;
  bool sentAPack = false;
  bool packTimed = false;
  bool authPending = false;
  std::deque<std::string> queued;  // requests that arrived during the check
};

GameServer::GameServer(asio::io_context& io, asio::thread_pool& workers, ZoneGame& game, const WireCodec& codec,
                       ZoneLog& log, const ZoneLimits& limits)
    : io_(io),
      workers_(workers),
      game_(game),
      codec_(codec),
      log_(log),
      limits_(limits),
      acceptor_(io),
      acceptRetry_(io),
      authTimer_(io),
      gate_(limits.maxConnections, limits.maxConnectionsPerAddress),
      signIns_(limits.signInsPerAddress, limits.signInsPerAccount, limits.signInFailures) {}

GameServer::~GameServer() = default;

Result<int> GameServer::listen(const Endpoint& at) {
  auto port = listenAt(acceptor_, at, "game");
  if (port) accept();
  return port;
}

void GameServer::accept() {
  acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
    if (closing_ || ec == asio::error::operation_aborted) return;
    if (ec) {
      // Out of descriptors, say: wait a moment instead of spinning.
      log_.repeated("accept", "error: accepting a connection: " + ec.message());
      acceptRetry_.expires_after(std::chrono::seconds(1));
      acceptRetry_.async_wait([this](std::error_code waitError) {
        if (!waitError && !closing_) accept();
      });
      return;
    }
    opened(std::move(socket));
    accept();
  });
}

void GameServer::opened(asio::ip::tcp::socket socket) {
  std::error_code ec;
  auto remote = socket.remote_endpoint(ec);
  if (ec) return;  // gone before it was seen: nothing to serve or to log
  std::string ip = plainAddress(remote.address().to_string());
  std::string peer = ip + ":" + std::to_string(remote.port());
  std::string group = addressGroup(ip);
  ConnectionId id = nextId_++;
  auto admission = gate_.admit(id, group);
  if (!admission.admitted) {
    bool addressFull = gate_.countFor(group) >= limits_.maxConnectionsPerAddress;
    log_.once("refused " + group,
              "error: connection from " + peer + " refused: " +
                  (addressFull ? std::to_string(gate_.countFor(group)) + " connections from " + group
                               : std::to_string(gate_.size()) + " connections") +
                  " already, none of them idle");
    socket.close(ec);
    return;
  }
  if (admission.evicted) {
    auto idle = connections_.find(*admission.evicted);
    if (idle != connections_.end()) drop(idle->second, "gave its place to a newcomer before sending anything");
  }
  socket.set_option(asio::ip::tcp::no_delay(true), ec);
  socket.set_option(asio::socket_base::keep_alive(true), ec);
  auto c = std::make_shared<Connection>(std::move(socket), id, limits_.maxBody, ip, peer);
  connections_.emplace(id, c);
  log_.repeated("connection " + group, "connection " + std::to_string(id) + " from " + peer);
  deliver(game_.connected(id, ip));
  read(c);
}

void GameServer::read(const std::shared_ptr<Connection>& c) {
  c->socket.async_read_some(asio::buffer(c->readBuffer), [this, c](std::error_code ec, std::size_t n) {
    if (!c->open) return;
    if (ec) {
      bool clean = ec == asio::error::eof || ec == asio::error::connection_reset;
      drop(c, clean ? std::string() : ec.message());
      return;
    }
    std::vector<std::string> bodies;
    bool ok = c->framer.feed(std::string_view(c->readBuffer.data(), n), bodies);
    for (auto& body : bodies) {
      received(c, std::move(body));
      if (!c->open) return;
    }
    if (!ok) {
      drop(c, "bad pack header or oversize pack");
      return;
    }
    watchPack(c, !bodies.empty());
    read(c);
  });
}

// A pack's bytes must all arrive within packTimeout of its first; a client
// that sends part of one and stalls (or drips it) is let go.
void GameServer::watchPack(const std::shared_ptr<Connection>& c, bool packCompleted) {
  if (c->framer.pending() == 0) {
    if (c->packTimed) c->packTimer.cancel();
    c->packTimed = false;
    return;
  }
  if (c->packTimed && !packCompleted) return;  // the same pack is still on its way
  c->packTimed = true;
  c->packTimer.expires_after(limits_.packTimeout);
  c->packTimer.async_wait([this, c](std::error_code ec) {
    // A completion already queued when the timer was set again is stale.
    if (ec || !c->open || !c->packTimed || c->packTimer.expiry() > std::chrono::steady_clock::now()) return;
    drop(c, "a pack took longer than " + std::to_string(limits_.packTimeout.count()) + " ms");
  });
}

void GameServer::received(const std::shared_ptr<Connection>& c, std::string body) {
  std::string json = codec_.decryptBody(body);
  if (json.empty()) return;
  // Only a request the zone can read holds a place: three bytes of noise
  // from each of 32 sockets shut an address out.
  if (!c->sentAPack) {
    if (!JsonDocument().parse(json)) return;
    c->sentAPack = true;
    gate_.setWaiting(c->id, false);
  }
  if (c->authPending) {
    if (c->queued.size() < limits_.maxQueuedRequests) c->queued.push_back(std::move(json));
    return;
  }
  handle(c, json);
}

void GameServer::handle(const std::shared_ptr<Connection>& c, const std::string& json) {
  Reply reply = game_.request(c->id, json);
  auto auth = std::move(reply.auth);
  deliver(std::move(reply));
  if (auth && c->open) queueAuth(c, std::move(*auth));
}

void GameServer::queueAuth(const std::shared_ptr<Connection>& c, AuthJob job) {
  const AuthJob::Kind kind = job.kind;
  if (signIns_.add(std::move(job), c->group) == SignInQueue::Admit::Queued) {
    c->authPending = true;
    startAuths();
    return;
  }
  const char* what = kind == AuthJob::Kind::Login      ? "sign-in"
                     : kind == AuthJob::Kind::Register ? "registration"
                                                       : "password change";
  log_.once("busy " + c->group, "error: " + std::string(what) + " from " + c->peer + " refused: too many waiting");
  Reply busy;
  switch (kind) {
    case AuthJob::Kind::Login: busy.add(c->id, textMessage("登录", "登录尝试过于频繁，请稍后再试。")); break;
    case AuthJob::Kind::Register: busy.add(c->id, textMessage("注册", "注册请求过于频繁，请稍后再试。")); break;
    case AuthJob::Kind::ChangePassword: busy.add(c->id, miscMessage("户部", "请求过于频繁，请稍后再试。")); break;
  }
  deliver(std::move(busy));
}

void GameServer::startAuths() {
  auto now = std::chrono::steady_clock::now();
  while (checking_ < kHashingThreads) {
    auto job = signIns_.take(now);
    if (!job) break;
    ++checking_;
    asio::post(workers_, [this, job = std::move(*job), iterations = limits_.kdfIterations]() mutable {
      AuthResult result = runAuthJob(job, iterations);
      asio::post(io_, [this, job = std::move(job), result = std::move(result)] { finishAuth(job, result); });
    });
  }
  if (checking_ >= kHashingThreads) return;  // the next finish looks again
  // The rest wait out a delay after wrong passwords.
  if (auto at = signIns_.nextAllowed(now)) {
    authTimer_.expires_at(*at);
    authTimer_.async_wait([this](std::error_code ec) {
      if (!ec && !closing_) startAuths();
    });
  }
}

void GameServer::finishAuth(const AuthJob& job, const AuthResult& result) {
  --checking_;
  if (closing_) return;
  using V = SignInQueue::Verdict;
  // Only a sign-in's password can be wrong; the others make a new hash.
  V verdict = job.kind != AuthJob::Kind::Login                                            ? V::Other
              : (result.passwordMatches || result.resetCodeMatches) && job.accountId != 0 ? V::Accepted
                                                                                          : V::WrongPassword;
  signIns_.finished(job, verdict, std::chrono::steady_clock::now());
  auto found = connections_.find(job.connection);
  if (found != connections_.end() && found->second->open) {
    std::shared_ptr<Connection> c = found->second;
    deliver(game_.authFinished(job, result));
    c->authPending = false;
    while (c->open && !c->authPending && !c->queued.empty()) {
      std::string json = std::move(c->queued.front());
      c->queued.pop_front();
      handle(c, json);
    }
  }
  startAuths();
}

void GameServer::deliver(Reply reply) {
  for (Outgoing& out : reply.messages) {
    auto it = connections_.find(out.to);
    if (it == connections_.end() || !it->second->open) continue;
    if (tap_) tap_(out.json);
    std::string pack = framePack(codec_.encryptBody(out.json));
    if (!pack.empty()) send(it->second, std::move(pack));
  }
}

void GameServer::send(const std::shared_ptr<Connection>& c, std::string pack) {
  if (c->pendingOut.size() + c->writing.size() + pack.size() > limits_.maxPendingOutput) {
    drop(c, "does not read its messages");
    return;
  }
  c->pendingOut += pack;
  if (c->writing.empty()) write(c);
}

void GameServer::write(const std::shared_ptr<Connection>& c) {
  c->writing.swap(c->pendingOut);
  asio::async_write(c->socket, asio::buffer(c->writing), [this, c](std::error_code ec, std::size_t) {
    c->writing.clear();
    if (!c->open) return;
    if (ec) {
      drop(c, {});
      return;
    }
    if (!c->pendingOut.empty()) write(c);
  });
}

void GameServer::drop(const std::shared_ptr<Connection>& c, std::string_view why) {
  if (!c->open) return;
  c->open = false;
  if (!why.empty())
    log_.repeated("closed " + c->group, "connection " + std::to_string(c->id) + " closed: " + std::string(why));
  std::error_code ec;
  c->packTimer.cancel();
  c->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  c->socket.close(ec);
  c->queued.clear();
  gate_.remove(c->id);
  signIns_.dropConnection(c->id);
  // c may be the map's own entry: nothing touches it after the erase.
  const ConnectionId id = c->id;
  Reply left = game_.disconnected(id);
  connections_.erase(id);
  deliver(std::move(left));
}

void GameServer::close() {
  closing_ = true;
  std::error_code ec;
  acceptor_.close(ec);
  acceptRetry_.cancel();
  authTimer_.cancel();
  auto all = connections_;
  for (auto& [id, c] : all) drop(c, {});
}

}  // namespace qinglan::zone
