#include "zone/connection/tcp_listen.h"

namespace qinglan::zone {

Result<int> listenAt(asio::ip::tcp::acceptor& acceptor, const Endpoint& at, std::string_view what) {
  using R = Result<int>;
  std::error_code ec;
  asio::ip::tcp::resolver resolver(acceptor.get_executor());
  auto found = resolver.resolve(at.host, std::to_string(at.port), asio::ip::resolver_base::numeric_service, ec);
  if (ec || found.empty()) return R::failure(std::string(what) + " address " + at.host + ": " + ec.message());
  auto endpoint = found.begin()->endpoint();
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec)
    return R::failure(std::string(what) + " port " + at.host + ":" + std::to_string(at.port) + ": " + ec.message());
  return acceptor.local_endpoint(ec).port();
}

}  // namespace qinglan::zone
