#pragma once
// The zone's web side over plain HTTP: the announcement, zone list, system
// and shop data, agreement, item catalogue and avatars the client fetches,
// and the small pages its embedded browsers show (chat room, sect members,
// activities, ranking) with the JSON endpoints behind them. A front reader
// (web_front.h) takes each request whole before the route table sees it.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "protocol/clock.h"
#include "zone/web/client_digest.h"
#include "zone/content/game_data.h"
#include "zone/connection/online_registry.h"
#include "protocol/result.h"
#include "zone/connection/zone_limits.h"
#include "zone/connection/zone_log.h"
#include "zone/connection/zone_options.h"
#include "zone/storage/zone_store.h"

namespace qinglan::zone {

struct WebPages {
  std::string chat, sect, activity, ranking, style;
};

Result<WebPages> loadWebPages(const std::filesystem::path& contentDir);

// What the handlers read; they run on the web server's threads.
struct WebContext {
  const GameData& data;
  const WebPages& pages;
  OnlineRegistry& online;
  ChatLog& chat;
  RankingReader& ranking;
  std::mutex& rankingMutex;
  ClientDigest& client;
  Endpoint game;  // the game address the zone list names
  std::string chatSalt;
  const Clock& clock;
  ZoneLog& log;
};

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
