#pragma once
// The host's commands over the zone's database: listing accounts and
// bans, banning and letting in again. The running zone answers them on its
// operator socket; `qinglan-zone op` runs them on a stopped zone's folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "protocol/clock.h"
#include "zone/storage/zone_store.h"

namespace qinglan::zone {

// Appends "TIME COMMAND" to DATA/operator.log: every operator action, on a
// running zone or a stopped one, leaves its line there.
void logOperatorAction(const std::filesystem::path& dataDir, const std::vector<std::string>& words,
                       const DateTime& now);

// What `qinglan-zone op help` prints.
std::string operatorHelp();

// The answer to a command that needs only the database; nothing for any
// other command. A ban's key is the account's or the address group's.
std::optional<std::string> storeCommand(ZoneStore& store, const std::vector<std::string>& words, const DateTime& now);

// "ban account alice" → {BanKind::Account, "alice"}; nothing when the
// words are no such target.
struct BanTarget {
  BanKind kind;
  std::string key;
};
std::optional<BanTarget> banTarget(const std::vector<std::string>& words);

}  // namespace qinglan::zone
