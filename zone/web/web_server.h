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

// The content the web side serves, as one value: the host's reload
// replaces it whole, and a request already running keeps the one it began
// with.
struct WebContent {
  GameData data;
  WebPages pages;
  std::string catalogueGbk;  // the item catalogue and the shop as the client reads them
  std::string shopGbk;
};
std::shared_ptr<const WebContent> makeWebContent(GameData data, WebPages pages);

class WebContentSlot {
 public:
  explicit WebContentSlot(std::shared_ptr<const WebContent> content) : content_(std::move(content)) {}
  std::shared_ptr<const WebContent> get() const {
    std::lock_guard lock(mutex_);
    return content_;
  }
  void set(std::shared_ptr<const WebContent> content) {
    std::lock_guard lock(mutex_);
    content_ = std::move(content);
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const WebContent> content_;
};

// What the handlers read; they run on the web server's threads.
struct WebContext {
  const WebContentSlot& content;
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
