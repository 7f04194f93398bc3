#pragma once
// The client's one connection to a game server: pack framing over TCP, one
// io thread, notifications for the handshake, each received body and the
// close. No automatic reconnect; TCP keep-alive only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "core/request_envelope.h"

namespace qinglan {

// The socket operation during which a connection ended.
enum class SocketOperation { Unknown = 0, Accept = 1, Connect = 2, Send = 3, Receive = 4, Close = 5 };

// Codes as the player sees them: Windows socket error numbers.
inline constexpr int kErrorRefused = 10061;
inline constexpr int kErrorReset = 10054;
inline constexpr int kErrorAborted = 10053;
inline constexpr int kErrorTimedOut = 10060;
inline constexpr int kErrorHostNotFound = 11001;
inline constexpr int kErrorBadPack = 24;  // the stream broke the pack framing

struct CloseInfo {
  int errorCode = 0;
  SocketOperation operation = SocketOperation::Unknown;
  std::uint64_t connectionId = 0;
};

// Maps a system or Asio error to the Windows socket number shown to the
// player: refused 10061, reset 10054, a clean end or a local stop 0.
int windowsSocketError(const std::error_code& ec);

// Notifications, all raised on the session's io thread.
class SessionListener {
 public:
  virtual ~SessionListener() = default;
  virtual void onHandshake(std::chrono::nanoseconds latency) = 0;
  virtual void onReceive(std::string_view body) = 0;
  virtual void onClose(const CloseInfo& info) = 0;
};

struct SessionOptions {
  std::chrono::milliseconds keepAliveTime{60000};
  std::chrono::milliseconds keepAliveInterval{70000};
  std::size_t maxPackBody = 0x3FFFFF;
};

class ServerSession final : public PackSink {
 public:
  enum class State { Idle, Connecting, Connected, Stopping };

  explicit ServerSession(SessionListener& listener, SessionOptions options = {});
  // Ends the io thread. The UI side's hand-over must already be shut down so
  // that a notification in flight cannot wait for the UI thread.
  ~ServerSession() override;
  ServerSession(const ServerSession&) = delete;
  ServerSession& operator=(const ServerSession&) = delete;

  // Starts an asynchronous connect; refused (false) unless idle or stopping.
  // The outcome arrives as a handshake or a close notification; while a stop
  // is under way the new attempt starts after that stop's close notification.
  bool connectZone(const std::string& host, int port);
  // Asks for the connection to end; the close notification follows with
  // code 0. Never blocks.
  void disconnectZone();
  // Sends one pack; false when not connected or the body cannot be framed.
  bool sendPack(std::string_view body) override;

  State state() const;

  // Queues fn on the io thread behind the work already there. For tests
  // that need to hold the io thread at a chosen point.
  void postToIoThread(std::function<void()> fn);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qinglan
