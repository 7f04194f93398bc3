#pragma once
// Names shared by the dispatcher and the windows: the incoming message
// types, the mailboxes that wake the UI thread, and the windows whose being
// open decides whether a message is taken.

#include <array>
#include <optional>
#include <string_view>

namespace qinglan {

// Incoming message types in the order they are compared.
enum class MessageKind {
  Connect,
  Register,
  Login,
  SignOff,
  CreateCharacter,
  BaseAttributes,
  CharacterSheet,
  BagData,
  Idle,
  Tribulation,
  Purchase,
  SkillData,
  TeamData,
  InfoNotice,
  Misc,
  DungeonState,
  DungeonResult,
  Ranking,
  TeammatePower,
  MarriageAsk,
  DualAsk,
  TradeAsk,
  TradeEnter,
  TradeContent,
  ArenaData,
  BossHealth,
  SectData,
};
inline constexpr std::size_t kMessageKindCount = 27;

std::string_view messageName(MessageKind kind);
std::optional<MessageKind> findMessageKind(std::string_view name);

// The mailboxes: hidden entry points on the main window, each running one
// handler on the UI thread.
enum class Mailbox {
  General,
  BossHealth,
  ArenaData,
  TradeContent,
  TradeEnter,
  TradeAsk,
  DualAsk,
  MarriageAsk,
  TeammatePower,
  HotKey,
  Ranking,
  MiscFeedback,
  BaseAttributes,
  CharacterSheet,
  Disconnected,
  TeamData,
  SkillData,
  BagData,
  IdleFeed,
};
inline constexpr std::size_t kMailboxCount = 19;

// The label name of a mailbox ("标签_通用", ...).
std::string_view mailboxName(Mailbox box);

// Windows the protocol refers to.
enum class WindowId {
  Main,
  Login,
  CharacterCreation,
  Reincarnation,
  GameScreen,
  CharacterSheet,
  Teammate,
  Bag,
  Trade,
  Shop,
  Forge,
  Sect,
  Skills,
  Team,
  Cultivation,
  Arena,
  Boss,
  WorldMap,
  Alchemy,
  Mining,
  MarriageBroker,
  Residence,
  Town,
  Service,
  ActivityPage,
  Settings,
  ScriptCheck,
  QuantityPrompt,
  Tooltip,
  Updater,
};

// The windows a sign-off closes, in the order they are closed.
const std::array<WindowId, 23>& windowsClosedOnSignOff();

}  // namespace qinglan
