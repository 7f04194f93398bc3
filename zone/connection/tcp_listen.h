#pragma once
// Binding a listening socket, shared by the game and web ports.

#include <asio.hpp>
#include <string_view>

#include "protocol/result.h"
#include "zone/connection/zone_options.h"

namespace qinglan::zone {

// Resolves `at` (numeric port), opens, binds and listens; the port bound
// comes back. `what` names the port in the error ("game", "web").
Result<int> listenAt(asio::ip::tcp::acceptor& acceptor, const Endpoint& at, std::string_view what);

}  // namespace qinglan::zone
