#include "zone/game_server.h"

#include <array>
#include <deque>

#include "core/pack_framer.h"

namespace qinglan::zone {

class GameServer::Connection {
 public:
  Connection(asio::ip::tcp::socket s, ConnectionId id, std::size_t maxBody, std::string peer)
      : socket(std::move(s)), id(id), framer(maxBody), peer(std::move(peer)) {}

  asio::ip::tcp::socket socket;
  ConnectionId id;
  PackFramer framer;
  std::string peer;
  std::array<char, 16384> readBuffer{};
  std::string pendingOut;  // waits for the write in flight
  std::string writing;     // the write in flight
  bool open = true;
  bool authPending = false;
  std::deque<std::string> queued;  // requests that arrived during the check
};

GameServer::GameServer(asio::io_context& io, asio::thread_pool& workers, ZoneGame& game, const WireCodec& codec,
                       ZoneLog& log, GameServerLimits limits)
    : io_(io), workers_(workers), game_(game), codec_(codec), log_(log), limits_(limits), acceptor_(io),
      acceptRetry_(io) {}

GameServer::~GameServer() = default;

Result<int> GameServer::listen(const Endpoint& at) {
  using R = Result<int>;
  std::error_code ec;
  asio::ip::tcp::resolver resolver(io_);
  auto found = resolver.resolve(at.host, std::to_string(at.port), asio::ip::resolver_base::numeric_service, ec);
  if (ec || found.empty()) return R::failure("game address " + at.host + ": " + ec.message());
  auto endpoint = found.begin()->endpoint();
  acceptor_.open(endpoint.protocol(), ec);
  if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return R::failure("game port " + at.host + ":" + std::to_string(at.port) + ": " + ec.message());
  int port = acceptor_.local_endpoint(ec).port();
  accept();
  return port;
}

void GameServer::accept() {
  acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
    if (closing_ || ec == asio::error::operation_aborted) return;
    if (ec) {
      // Out of descriptors, say: wait a moment instead of spinning.
      log_.line("error: accepting a connection: " + ec.message());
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
  std::string ip = ec ? std::string("?") : remote.address().to_string();
  std::string peer = ip + ":" + (ec ? std::string("?") : std::to_string(remote.port()));
  if (connections_.size() >= limits_.maxConnections) {
    log_.line("error: connection from " + peer + " refused: " + std::to_string(connections_.size()) +
              " connections already");
    socket.close(ec);
    return;
  }
  socket.set_option(asio::ip::tcp::no_delay(true), ec);
  socket.set_option(asio::socket_base::keep_alive(true), ec);
  ConnectionId id = nextId_++;
  auto c = std::make_shared<Connection>(std::move(socket), id, limits_.maxBody, peer);
  connections_.emplace(id, c);
  log_.line("connection " + std::to_string(id) + " from " + peer);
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
    read(c);
  });
}

void GameServer::received(const std::shared_ptr<Connection>& c, std::string body) {
  std::string json = codec_.decryptBody(body);
  if (json.empty()) return;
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
  if (auth && c->open) startAuth(c, std::move(*auth));
}

void GameServer::startAuth(const std::shared_ptr<Connection>& c, AuthJob job) {
  c->authPending = true;
  asio::post(workers_, [this, c, job = std::move(job), iterations = limits_.kdfIterations]() mutable {
    AuthResult result = runAuthJob(job, iterations);
    asio::post(io_, [this, c, job = std::move(job), result = std::move(result)] { finishAuth(c, job, result); });
  });
}

void GameServer::finishAuth(const std::shared_ptr<Connection>& c, const AuthJob& job, const AuthResult& result) {
  if (closing_) return;
  deliver(game_.authFinished(job, result));
  c->authPending = false;
  while (c->open && !c->authPending && !c->queued.empty()) {
    std::string json = std::move(c->queued.front());
    c->queued.pop_front();
    handle(c, json);
  }
}

void GameServer::deliver(Reply reply) {
  for (Outgoing& out : reply.messages) {
    auto it = connections_.find(out.to);
    if (it == connections_.end() || !it->second->open) continue;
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
  if (!why.empty()) log_.line("connection " + std::to_string(c->id) + " closed: " + std::string(why));
  std::error_code ec;
  c->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  c->socket.close(ec);
  c->queued.clear();
  game_.disconnected(c->id);
  connections_.erase(c->id);
}

void GameServer::close() {
  closing_ = true;
  std::error_code ec;
  acceptor_.close(ec);
  acceptRetry_.cancel();
  auto all = connections_;
  for (auto& [id, c] : all) drop(c, {});
}

}  // namespace qinglan::zone
