#include "support/zone_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "core/response_dispatcher.h"

namespace qinglan::test {

ZoneClient::ZoneClient(const Clock& clock, std::string datePicture) : codec_(clock, std::move(datePicture)) {}

ZoneClient::~ZoneClient() { close(); }

bool ZoneClient::connect(int port, const std::string& host, const std::string& from) {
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
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1 ||
      ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close();
    return false;
  }
  int on = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  peerClosed_ = false;
  framer_ = PackFramer();
  queue_.clear();
  return true;
}

void ZoneClient::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool ZoneClient::send(std::string_view type, std::initializer_list<std::string_view> values) {
  return sendAs(credentials, type, values);
}

bool ZoneClient::sendAs(const SessionCredentials& as, std::string_view type,
                        std::initializer_list<std::string_view> values) {
  std::string json = buildRequest(type, as, values);
  return !json.empty() && sendJson(json);
}

bool ZoneClient::sendJson(std::string_view json) { return sendPack(codec_.encryptBody(json)); }

bool ZoneClient::sendPack(std::string_view body) {
  std::string pack = framePack(body);
  return !pack.empty() && sendRaw(pack);
}

bool ZoneClient::sendRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    if (fd_ < 0) return false;
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool ZoneClient::pump(std::chrono::steady_clock::time_point deadline) {
  if (fd_ < 0 || peerClosed_) return false;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  pollfd p{fd_, POLLIN, 0};
  int ready = ::poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
  if (ready <= 0) return ready == 0 || errno == EINTR;
  char buffer[65536];
  ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) {
    peerClosed_ = true;
    return false;
  }
  std::vector<std::string> bodies;
  framer_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), bodies);
  for (const auto& body : bodies) {
    if (auto m = decodeMessage(codec_, body)) queue_.push_back({m->kind, std::move(m->data)});
  }
  return true;
}

std::optional<ZoneMessage> ZoneClient::next(std::chrono::milliseconds wait) {
  auto deadline = std::chrono::steady_clock::now() + wait;
  while (queue_.empty()) {
    if (!pump(deadline) || std::chrono::steady_clock::now() >= deadline) {
      if (queue_.empty()) return std::nullopt;
    }
  }
  ZoneMessage m = std::move(queue_.front());
  queue_.pop_front();
  return m;
}

std::optional<ZoneMessage> ZoneClient::waitFor(MessageKind kind, std::chrono::milliseconds wait) {
  auto deadline = std::chrono::steady_clock::now() + wait;
  std::size_t checked = 0;
  for (;;) {
    for (; checked < queue_.size(); ++checked) {
      if (queue_[checked].kind == kind) {
        ZoneMessage m = std::move(queue_[checked]);
        queue_.erase(queue_.begin() + static_cast<long>(checked));
        return m;
      }
    }
    if (!pump(deadline) || std::chrono::steady_clock::now() >= deadline) {
      if (checked == queue_.size()) return std::nullopt;
    }
  }
}

std::deque<ZoneMessage> ZoneClient::collect(std::chrono::milliseconds wait) {
  auto deadline = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < deadline && pump(deadline)) {
  }
  return std::exchange(queue_, {});
}

bool ZoneClient::closedByPeer(std::chrono::milliseconds wait) {
  auto deadline = std::chrono::steady_clock::now() + wait;
  while (!peerClosed_ && std::chrono::steady_clock::now() < deadline) {
    if (!pump(deadline) && !peerClosed_) break;
  }
  return peerClosed_;
}

std::string ZoneClient::signIn(const std::string& account, const std::string& password,
                               const std::string& machineCode) {
  if (!sendAs({account, password}, "登录", {machineCode})) return {};
  auto answer = waitFor(MessageKind::Login);
  if (!answer) return {};
  if (answer->data == "登陆成功" || answer->data == "暂无角色") credentials = {account, password};
  return answer->data;
}

std::string ZoneClient::registerAccount(const std::string& account, const std::string& password,
                                        const std::string& machineCode) {
  if (!sendAs({account, password}, "注册", {machineCode})) return {};
  auto answer = waitFor(MessageKind::Register);
  return answer ? answer->data : std::string();
}

std::string testMachineCode(int n) {
  std::string digits = std::to_string(n);
  return std::string(32 - digits.size(), 'a') + digits;
}

}  // namespace qinglan::test
