#pragma once
// The game port: Asio on one io thread, pack framing, the daily cipher, and
// ZoneGame behind it. A connection that breaks the framing (wrong flag, an
// empty or oversize pack) or stops reading its messages is closed; nothing
// it sends reaches another connection.

#include <asio.hpp>
#include <cstdint>
#include <map>
#include <memory>

#include "core/wire_codec.h"
#include "zone/result.h"
#include "zone/zone_game.h"
#include "zone/zone_log.h"
#include "zone/zone_options.h"

namespace qinglan::zone {

struct GameServerLimits {
  std::size_t maxBody = 64 * 1024;             // far below what the header can carry
  std::size_t maxPendingOutput = 1024 * 1024;  // a client that does not read is let go
  std::size_t maxConnections = 1024;
  std::size_t maxQueuedRequests = 32;          // while a sign-in is being checked
  int kdfIterations = kDefaultKdfIterations;
};

class GameServer {
 public:
  // `workers` runs the password hashing; `io` runs everything else.
  GameServer(asio::io_context& io, asio::thread_pool& workers, ZoneGame& game, const WireCodec& codec, ZoneLog& log,
             GameServerLimits limits);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds and starts accepting; the port actually bound comes back.
  Result<int> listen(const Endpoint& at);
  // On the io thread: stop accepting and close every connection.
  void close();
  // On the io thread: encipher, frame and queue each message.
  void deliver(Reply reply);
  std::size_t connectionCount() const { return connections_.size(); }

 private:
  class Connection;
  void accept();
  void opened(asio::ip::tcp::socket socket);
  void received(const std::shared_ptr<Connection>& c, std::string body);
  void handle(const std::shared_ptr<Connection>& c, const std::string& json);
  void startAuth(const std::shared_ptr<Connection>& c, AuthJob job);
  void finishAuth(const std::shared_ptr<Connection>& c, const AuthJob& job, const AuthResult& result);
  void read(const std::shared_ptr<Connection>& c);
  void send(const std::shared_ptr<Connection>& c, std::string pack);
  void write(const std::shared_ptr<Connection>& c);
  void drop(const std::shared_ptr<Connection>& c, std::string_view why);

  asio::io_context& io_;
  asio::thread_pool& workers_;
  ZoneGame& game_;
  const WireCodec& codec_;
  ZoneLog& log_;
  GameServerLimits limits_;
  asio::ip::tcp::acceptor acceptor_;
  asio::steady_timer acceptRetry_;
  std::map<ConnectionId, std::shared_ptr<Connection>> connections_;
  ConnectionId nextId_ = 1;
  bool closing_ = false;
};

}  // namespace qinglan::zone
