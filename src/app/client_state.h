#pragma once
// The client's shared records, held together for the life of the program.
// Each record belongs to the folder that defines it; windows get the ones
// they read through their constructors.

#include <string>

#include "core/activity_state.h"
#include "core/inbound_slots.h"
#include "core/player_status.h"
#include "core/request_envelope.h"
#include "core/server_session.h"
#include "items/forge_outcome.h"
#include "items/shop_prices.h"
#include "shell/screen_opener.h"
#include "startup/settings.h"

namespace qinglan {

struct ClientState {
  explicit ClientState(const std::filesystem::path& runDir) : settings(Settings::inRunDirectory(runDir)) {}

  Settings settings;              // 配置.ini
  UserSettings user;              // its four player settings, current values
  ServiceSettings service;        // hosts, date picture, chat salt
  SessionCredentials credentials;
  InboundSlots inbound;
  PendingNotice pendingNotice;
  bool connected = false;         // ConnectionState
  CloseInfo disconnect;           // DisconnectInfo
  NextScreen nextScreen = NextScreen::None;
  std::string clientVersion;
  std::string buildDigest;
  BaseAttributes baseAttributes;  // the last 基础三属性
  PlayerStatus playerStatus;      // 运势, 宗门, 种族, 邪心值, 用户组
  ActivityState activity;
  ShopPriceList shopPrices;
  ForgeOutcome forgeOutcome;
};

}  // namespace qinglan
