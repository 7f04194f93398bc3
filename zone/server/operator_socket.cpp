#include "zone/server/operator_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qinglan::zone {
namespace {

using Local = asio::local::stream_protocol;
constexpr std::size_t kMaxCommandLine = 4096;

struct OperatorConnection : std::enable_shared_from_this<OperatorConnection> {
  explicit OperatorConnection(Local::socket s) : socket(std::move(s)) {}
  Local::socket socket;
  asio::streambuf in{kMaxCommandLine};
  std::string out;
};

}  // namespace

std::vector<std::string> commandWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : line) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

struct OperatorSocket::Impl {
  Impl(asio::io_context& io, std::filesystem::path p, ZoneLog& l, Command c)
      : acceptor(io), path(std::move(p)), log(l), command(std::move(c)) {}
  Local::acceptor acceptor;
  std::filesystem::path path;
  ZoneLog& log;
  Command command;
};

OperatorSocket::OperatorSocket(asio::io_context& io, std::filesystem::path path, ZoneLog& log, Command command)
    : impl_(std::make_unique<Impl>(io, std::move(path), log, std::move(command))) {}

OperatorSocket::~OperatorSocket() { close(); }

Result<std::unique_ptr<OperatorSocket>> OperatorSocket::open(asio::io_context& io, const std::filesystem::path& dataDir,
                                                             ZoneLog& log, Command command) {
  using R = Result<std::unique_ptr<OperatorSocket>>;
  const std::filesystem::path path = dataDir / kOperatorSocketName;
  if (path.string().size() >= sizeof(sockaddr_un::sun_path))
    return R::failure(path.string() + ": too long a path for a Unix socket");
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::unique_ptr<OperatorSocket> socket(new OperatorSocket(io, path, log, std::move(command)));
  Impl& p = *socket->impl_;
  // Owner-only from the moment it exists.
  const mode_t before = ::umask(0077);
  asio::error_code opened;
  p.acceptor.open(Local(), opened);
  if (!opened) p.acceptor.bind(Local::endpoint(path.string()), opened);
  ::umask(before);
  if (!opened) p.acceptor.listen(asio::socket_base::max_listen_connections, opened);
  if (opened) return R::failure(path.string() + ": " + opened.message());
  ::chmod(path.c_str(), 0600);
  socket->accept();
  return socket;
}

void OperatorSocket::accept() {
  Impl& p = *impl_;
  p.acceptor.async_accept([this](asio::error_code ec, Local::socket peer) {
    Impl& p = *impl_;
    if (ec) {
      if (p.acceptor.is_open()) accept();
      return;
    }
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(peer.native_handle(), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        credentials.uid != ::geteuid()) {
      p.log.repeated("operator refused", "error: operator connection from uid " + std::to_string(credentials.uid) +
                                             " refused: only the zone's own user may command it");
      accept();
      return;
    }
    auto connection = std::make_shared<OperatorConnection>(std::move(peer));
    asio::async_read_until(connection->socket, connection->in, '\n',
                           [this, connection](asio::error_code readError, std::size_t) {
                             if (readError && readError != asio::error::eof) return;
                             std::string line{std::istreambuf_iterator<char>(&connection->in), {}};
                             const std::vector<std::string> words = commandWords(line);
                             connection->out = impl_->command(words);
                             asio::async_write(connection->socket, asio::buffer(connection->out),
                                               [connection](asio::error_code, std::size_t) {});
                           });
    accept();
  });
}

void OperatorSocket::close() {
  if (!impl_ || !impl_->acceptor.is_open()) return;
  asio::error_code ec;
  impl_->acceptor.close(ec);
  std::error_code removed;
  std::filesystem::remove(impl_->path, removed);
}

std::optional<std::string> askRunningZone(const std::filesystem::path& dataDir, const std::string& line) {
  asio::io_context io;
  Local::socket socket(io);
  asio::error_code ec;
  socket.connect(Local::endpoint((dataDir / kOperatorSocketName).string()), ec);
  if (ec) return std::nullopt;
  asio::write(socket, asio::buffer(line + "\n"), ec);
  if (ec) return std::nullopt;
  std::string answer;
  char buffer[4096];
  for (;;) {
    const std::size_t n = socket.read_some(asio::buffer(buffer), ec);
    answer.append(buffer, n);
    if (ec) break;
  }
  return answer;
}

}  // namespace qinglan::zone
