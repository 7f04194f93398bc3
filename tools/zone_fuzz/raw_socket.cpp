#include "zone_fuzz/raw_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <utility>

namespace qinglan::fuzz {

RawSocket::RawSocket(RawSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

RawSocket& RawSocket::operator=(RawSocket&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool RawSocket::connect(const std::string& host, int port, const std::string& from) {
  close();
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  if (!from.empty()) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (inet_pton(AF_INET, from.c_str(), &local.sin_addr) != 1 ||
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      close();
      return false;
    }
  }
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<std::uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &remote.sin_addr) != 1 ||
      ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    close();
    return false;
  }
  int on = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return true;
}

bool RawSocket::sendAll(std::string_view bytes) {
  while (!bytes.empty()) {
    if (fd_ < 0) return false;
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

RawSocket::Got RawSocket::receiveSome(std::string& into, Deadline deadline) {
  if (fd_ < 0) return Got::Closed;
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    int ready = ::poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return Got::Nothing;
    char buffer[65536];
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Got::Closed;
    into.append(buffer, static_cast<std::size_t>(n));
    return Got::Data;
  }
}

bool RawSocket::closedByPeer(std::chrono::milliseconds wait) {
  auto deadline = after(wait);
  std::string dropped;
  for (;;) {
    Got got = receiveSome(dropped, deadline);
    if (got == Got::Closed) return true;
    if (got == Got::Nothing) return false;
    dropped.clear();
  }
}

void RawSocket::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void RawSocket::abort() {
  if (fd_ < 0) return;
  linger hard{1, 0};
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  close();
}

std::optional<HttpReply> takeHttpReply(std::string& buffer) {
  auto end = buffer.find("\r\n\r\n");
  if (end == std::string::npos || buffer.compare(0, 9, "HTTP/1.1 ") != 0 || buffer.size() < 12) return std::nullopt;
  HttpReply reply;
  std::from_chars(buffer.data() + 9, buffer.data() + 12, reply.status);
  reply.head = buffer.substr(0, end);
  std::size_t length = 0;
  std::string_view head(reply.head);
  for (std::size_t at = head.find("\r\n"); at != std::string_view::npos;) {
    std::size_t start = at + 2;
    at = head.find("\r\n", start);
    std::string_view line = head.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    constexpr std::string_view kLength = "content-length:";
    if (line.size() <= kLength.size()) continue;
    std::string name;
    for (char ch : line.substr(0, kLength.size()))
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (name != kLength) continue;
    std::string_view digits = line.substr(kLength.size());
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    std::from_chars(digits.data(), digits.data() + digits.size(), length);
  }
  if (buffer.size() < end + 4 + length) return std::nullopt;
  reply.body = buffer.substr(end + 4, length);
  buffer.erase(0, end + 4 + length);
  return reply;
}

std::optional<HttpReply> httpExchange(RawSocket& socket, std::string_view request, std::chrono::milliseconds wait) {
  auto deadline = after(wait);
  if (!socket.sendAll(request)) return std::nullopt;
  std::string buffer;
  for (;;) {
    if (auto reply = takeHttpReply(buffer)) return reply;
    if (socket.receiveSome(buffer, deadline) != RawSocket::Got::Data) return takeHttpReply(buffer);
  }
}

std::string httpGet(std::string_view target, bool keepAlive) {
  return "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
         (keepAlive ? "" : "Connection: close\r\n") + "\r\n";
}

}  // namespace qinglan::fuzz
