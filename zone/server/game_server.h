#pragma once
// The game port: Asio on one io thread, pack framing, the daily cipher, and
// ZoneGame behind it. A connection that breaks the framing (wrong flag, an
// empty or oversize pack), takes too long over one pack or stops reading its
// messages is closed; nothing it sends reaches another connection. The
// limits of ZoneLimits keep one address from taking the port or the
// password hashing away from everyone else.

#include <asio.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "protocol/result.h"
#include "protocol/wire_codec.h"
#include "zone/connection/connection_gate.h"
#include "zone/connection/zone_limits.h"
#include "zone/connection/zone_log.h"
#include "zone/connection/zone_options.h"
#include "zone/game/zone_game.h"
#include "zone/server/sign_in_queue.h"

namespace qinglan::zone {

// Threads of the pool that hashes passwords; the server keeps each busy
// with at most one check.
inline constexpr std::size_t kHashingThreads = 2;

class GameServer {
 public:
  // `workers` runs the password hashing; `io` runs everything else.
  GameServer(asio::io_context& io, asio::thread_pool& workers, ZoneGame& game, const WireCodec& codec, ZoneLog& log,
             const ZoneLimits& limits);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Sees the JSON text of every message before it is enciphered.
  void setMessageTap(std::function<void(std::string_view json)> tap) { tap_ = std::move(tap); }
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
  void queueAuth(const std::shared_ptr<Connection>& c, AuthJob job);
  void startAuths();
  void finishAuth(const AuthJob& job, const AuthResult& result);
  void read(const std::shared_ptr<Connection>& c);
  void watchPack(const std::shared_ptr<Connection>& c, bool packCompleted);
  void send(const std::shared_ptr<Connection>& c, std::string pack);
  void write(const std::shared_ptr<Connection>& c);
  void drop(const std::shared_ptr<Connection>& c, std::string_view why);

  asio::io_context& io_;
  asio::thread_pool& workers_;
  ZoneGame& game_;
  const WireCodec& codec_;
  ZoneLog& log_;
  ZoneLimits limits_;
  asio::ip::tcp::acceptor acceptor_;
  asio::steady_timer acceptRetry_;
  asio::steady_timer authTimer_;
  ConnectionGate gate_;
  SignInQueue signIns_;
  std::size_t checking_ = 0;  // jobs on the hashing threads
  std::map<ConnectionId, std::shared_ptr<Connection>> connections_;
  ConnectionId nextId_ = 1;
  bool closing_ = false;
  std::function<void(std::string_view)> tap_;
};

}  // namespace qinglan::zone
