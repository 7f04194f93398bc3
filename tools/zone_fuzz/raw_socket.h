#pragma once
// A plain loopback or LAN socket without any client's manners, for probing
// the zone as an outsider would: from a chosen local address (127.0.0.2 and
// up stand for other machines on one box), sending any bytes, waiting on
// deadlines. Used by the fuzz driver and the zone's attack tests.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qinglan::fuzz {

using Deadline = std::chrono::steady_clock::time_point;

inline Deadline after(std::chrono::milliseconds wait) { return std::chrono::steady_clock::now() + wait; }

class RawSocket {
 public:
  RawSocket() = default;
  ~RawSocket() { close(); }
  RawSocket(RawSocket&& other) noexcept;
  RawSocket& operator=(RawSocket&& other) noexcept;
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  // IPv4 only; `from` empty: the system picks the local address.
  bool connect(const std::string& host, int port, const std::string& from = {});
  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  // All of it, blocking; false once the peer is gone.
  bool sendAll(std::string_view bytes);

  enum class Got { Data, Nothing, Closed };
  // One read of whatever arrives before the deadline, appended to `into`.
  Got receiveSome(std::string& into, Deadline deadline);
  // Reads and drops until the peer closes (true) or the wait ends (false).
  bool closedByPeer(std::chrono::milliseconds wait);

  void close();
  // Closes with a reset instead of a goodbye.
  void abort();

 private:
  int fd_ = -1;
};

struct HttpReply {
  int status = 0;
  std::string head;
  std::string body;
};

// One whole response from the front of `buffer` (taken out of it), if one
// is there; bodies need a Content-Length, which the zone always sends.
std::optional<HttpReply> takeHttpReply(std::string& buffer);

// Sends `request` and reads its reply; nothing on a close or when the wait ends.
std::optional<HttpReply> httpExchange(RawSocket& socket, std::string_view request, std::chrono::milliseconds wait);

// "GET <target> HTTP/1.1" with a Host header.
std::string httpGet(std::string_view target, bool keepAlive = false);

}  // namespace qinglan::fuzz
