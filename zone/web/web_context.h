#pragma once
// What the web server's handlers read, on the server's threads, and the
// pages they serve.

#include <filesystem>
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

}  // namespace qinglan::zone
