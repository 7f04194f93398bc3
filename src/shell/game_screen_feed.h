#pragma once
// The message feed on the game screen: each 挂机 becomes a cultivation row,
// each 杂项消息 runs its kind's effects (requests, windows closed, battle
// record, row, InfoBox or the forge's outcome and sound).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/inbound_slots.h"

namespace qinglan {

class Clock;
class Boxes;
class Random;
class RequestSender;
class SoundPlayer;
class WindowRegistry;
struct ForgeOutcome;

struct FeedContext {
  WindowRegistry& windows;
  RequestSender& sender;
  const Boxes& boxes;
  SoundPlayer& sounds;
  const Clock& clock;
  Random& random;
  ForgeOutcome& forge;
  std::filesystem::path runDir;   // the sounds below its 资源
  std::filesystem::path dataDir;  // battle records are written below it
  // The forge window's light effect; empty until the forge has one.
  std::function<void()> startForgeLight;
  // Raises the script check's pending flag; empty until the world has one.
  std::function<void(const std::string& code)> raiseScriptCheck = {};
};

// Mailbox 标签_修炼消息: with the game screen open and the slot not empty,
// a row "时间"/"事件" in 超级列表框_修行消息, and the slot emptied.
void handleIdleFeed(const FeedContext& context, DataSlot& idleSlot, std::string_view fortune);
void handleIdleFeed(const FeedContext& context, std::string& idleSlot, std::string_view fortune);

// Mailbox 标签_杂项消息反馈: the kind's effects whether or not the game
// screen is open; the row only while it is (and then the slot emptied).
void handleMiscFeed(const FeedContext& context, DataSlot& miscSlot);
void handleMiscFeed(const FeedContext& context, std::string& miscSlot);

}  // namespace qinglan
