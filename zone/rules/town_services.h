#pragma once
// The town's services on the character alone: what a rename needs and
// takes, what a password change costs, and what the tomb gives. The game
// adds what needs the store (a free name, the account's machine code).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/clock.h"
#include "protocol/random.h"
#include "zone/content/game_data.h"
#include "zone/rules/character.h"

namespace qinglan::zone {

inline constexpr std::string_view kRegistryKind = "户部";
inline constexpr std::string_view kTombKind = "古墓";

// Whether the keeper serves at that time: one of its days, within its hours.
bool isOpen(const OpenHours& hours, const DateTime& at);
// The tomb's answer on a day it is closed: "还没有新的古墓发现，周二再来看看吧。"
// for the shipped Tuesday.
std::string tombClosedText(const OpenHours& hours);
// A keeper's answer outside their hours, naming them: "花月媒下班了，请于…再来。"
// on a working day, "…放假了…" on a day off.
std::string keeperClosedText(std::string_view keeper, const OpenHours& hours, const DateTime& at);
// The arena's answer to a challenge on a day its keeper is away.
std::string arenaClosedText(const OpenHours& hours);

// Why a rename cannot go ahead (the name's rules, the card, the fee), or
// nothing when it may, once the name is known to be free.
std::optional<std::string> renameRefusal(const Character& c, const GameData& data, std::string_view newName);
// Takes one card and the fee and sets the name; only after renameRefusal.
void applyRename(Character& c, const GameData& data, std::string newName);

// Why a password change cannot go ahead (the fee, the password's length),
// or nothing. The machine code is the game's to compare; the fee is the
// office's, or none after a host's one-time code.
std::optional<std::string> passwordChangeRefusal(const Character& c, long long fee, std::string_view newPassword);

// Whether the tomb gives nothing yet: the last reward, if any, came less
// than the interval ago. A clock set back does not lock the tomb.
bool tombTooSoon(std::optional<std::int64_t> lastReward, std::int64_t now, const TownRules& rules);

struct TombFind {
  bool found = false;  // false: the bag had no room, nothing changed
  std::string text;
};
// One reward of the table, picked by weight, into the character.
TombFind searchTomb(Character& c, const GameData& data, Random& random);

}  // namespace qinglan::zone
