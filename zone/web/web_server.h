#pragma once
// The zone's web side over plain HTTP: the announcement, zone list, system
// and shop data, agreement, item catalogue and avatars the client fetches,
// and the small pages its embedded browsers show (chat room, sect members,
// activities, ranking) with the JSON endpoints behind them. A front reader
// (web_front.h) takes each request whole before the route table sees it.

#include <memory>
#include <string>

#include "protocol/result.h"
#include "zone/connection/zone_limits.h"
#include "zone/connection/zone_log.h"
#include "zone/connection/zone_options.h"
#include "zone/web/web_context.h"

namespace qinglan::zone {

class WebServer {
 public:
  WebServer(WebContext context, const ZoneLimits& limits);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds, then serves on a thread of its own; the port bound comes back.
  Result<int> listen(const Endpoint& at);
  // Stops serving and waits for the thread.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qinglan::zone
