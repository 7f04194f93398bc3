#pragma once
// Reads and checks the content folder. A mistake in a data file is reported
// with the file and the entry, and the zone does not start on it.

#include <filesystem>

#include "protocol/result.h"
#include "zone/content/game_data.h"

namespace qinglan::zone {

Result<GameData> loadGameData(const std::filesystem::path& contentDir);

}  // namespace qinglan::zone
