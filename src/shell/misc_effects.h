#pragma once
// What a 杂项消息 result does besides its row: the requests it sends, the
// windows it closes, the battle record it saves, its InfoBox, and the forge
// outcome with its sound.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/forge_outcome.h"
#include "shell/message_feed.h"

namespace qinglan {

struct MiscMessage {
  std::string kind;       // 类型
  std::string content;    // 内容
  std::string battleLog;  // 战斗过程
  std::string code;       // 验证码: the script check's, from the zone
};
// Nothing for data that is not a JSON object.
std::optional<MiscMessage> parseMiscMessage(std::string_view dataText);
std::optional<MiscMessage> parseMiscMessage(const JsonDocument& data);

inline constexpr std::string_view kRefreshAttributes = "基础三属性";
inline constexpr std::string_view kRefreshBag = "灵石_背包";

// Carried out in this order: requests (bare requests, in order), closing
// windows, the battle record; then the row, then the InfoBox titled with the
// kind, or the forge outcome instead of it.
struct MiscEffects {
  std::vector<std::string_view> requests;
  bool closeSectWindow = false;
  bool closeTradeWindow = false;
  bool saveBattleRecord = false;
  bool addRow = false;
  bool showInfoBox = false;
  bool forgeOutcome = false;
  bool raiseScriptCheck = false;  // "脚本检测": the zone asks for the script check
  friend bool operator==(const MiscEffects&, const MiscEffects&) = default;
};
MiscEffects miscEffects(std::string_view kind, std::string_view content, std::string_view battleLog);

// The misc list's row; content longer than 100 bytes breaks after the 49th
// character.
FeedRow miscRow(const MiscMessage& message, std::string stamp);

struct SoundCue {
  std::string_view alias;
  std::string_view file;  // relative to the run directory
  friend bool operator==(const SoundCue&, const SoundCue&) = default;
};
// The sound of a 强化 result; nothing for any other text.
std::optional<SoundCue> forgeSound(std::string_view content);

struct ForgeReaction {
  std::optional<SoundCue> sound;  // stop that alias, then play without waiting
  bool startLightEffect = false;
};
// Stores the outcome; with the forge window open, also its sound and the
// light effect (whatever the text).
ForgeReaction forgeOutcome(std::string_view content, bool forgeWindowOpen, ForgeOutcome& outcome);

}  // namespace qinglan
