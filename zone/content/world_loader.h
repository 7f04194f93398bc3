#pragma once
// Reads world.json into its rules, checking item IDs against the catalogue.

#include <filesystem>

#include "protocol/result.h"
#include "zone/content/world_data.h"

namespace qinglan::zone {

struct GameData;

// Reads world.json; item IDs are checked against the catalogue in data.
Result<WorldRules> loadWorldRules(const std::filesystem::path& file, const GameData& data);

}  // namespace qinglan::zone
