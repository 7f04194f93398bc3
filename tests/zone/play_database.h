#pragma once
// What a play run leaves in the zone's database, read from the file itself:
// the ledger balances, nothing negative or unknown, signed-out characters as
// they left, and partners only as they answered.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "zone/content/game_data.h"
#include "zone/rules/character.h"

namespace qinglan::test {

// Partner pairs by character id, the smaller first.
using Bonds = std::set<std::pair<std::int64_t, std::int64_t>>;

std::vector<std::string> databaseFaults(const std::filesystem::path& dataDir, const zone::GameData& data,
                                        const std::vector<const zone::Character*>& signedOut, const Bonds& answered);

}  // namespace qinglan::test
