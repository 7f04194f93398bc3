#pragma once
// What the web server's handlers read, on the server's threads, and the
// pages they serve.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "protocol/clock.h"
#include "protocol/result.h"
#include "zone/connection/online_registry.h"
#include "zone/connection/zone_log.h"
#include "zone/connection/zone_options.h"
#include "zone/content/game_data.h"
#include "zone/storage/zone_store.h"
#include "zone/web/client_digest.h"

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

}  // namespace qinglan::zone
