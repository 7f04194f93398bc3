#pragma once
// The client's shared records, held together for the life of the program.
// Each record belongs to the folder that defines it; windows get the ones
// they read through their constructors.

#include <future>
#include <string>

#include "account/character_sheet.h"
#include "core/activity_state.h"
#include "core/inbound_slots.h"
#include "core/player_status.h"
#include "core/request_envelope.h"
#include "core/server_session.h"
#include "items/hover_protocol.h"
#include "items/item_catalogue.h"
#include "items/quantity_prompt_rules.h"
#include "items/shop_prices.h"
#include "shell/forge_outcome.h"
#include "shell/screen_opener.h"
#include "social/skills_rules.h"
#include "startup/settings.h"
#include "world/script_check_state.h"

namespace qinglan {

struct ClientState {
  explicit ClientState(const std::filesystem::path& runDir) : settings(Settings::inRunDirectory(runDir)) {}

  Settings settings;        // 配置.ini
  UserSettings user;        // its four player settings, current values
  ServiceSettings service;  // hosts, date picture, chat salt
  SessionCredentials credentials;
  InboundSlots inbound;
  PendingNotice pendingNotice;
  bool connected = false;  // ConnectionState
  CloseInfo disconnect;    // DisconnectInfo
  NextScreen nextScreen = NextScreen::None;
  std::string clientVersion;
  // md5Hex of the program file, hashed on a worker from start-up on; the
  // zone check is the first to wait for it.
  std::shared_future<std::string> buildDigest;

  BaseAttributes baseAttributes;  // the last 基础三属性, whole
  PlayerStatus playerStatus;      // 运势, 宗门, 种族, 邪心值, 用户组
  EquippedItems equipment;        // 法宝 of the latest 人物属性
  ActivityState activity;
  ScriptCheckState scriptCheck;  // lowered at start, raised by the zone's 脚本检测
  ShopPriceList shopPrices;
  ForgeOutcome forgeOutcome;
  PendingTooltip pendingTooltip;       // the one tooltip text waiting to be shown
  QuantityPromptState quantityPrompt;  // prompt mode, selected bag slot, the shop's and skills' targets
  SkillsState skills;                  // insight and skill slots as the skills window last showed them
  ItemCatalogue catalogue;             // empty until the start-up download publishes it
  bool catalogueRequested = false;     // the download starts once per run
};

}  // namespace qinglan
