#pragma once
// Reads social.json into its rules, checking item IDs against the catalogue.

#include <filesystem>

#include "protocol/result.h"
#include "zone/content/social_data.h"

namespace qinglan::zone {

struct GameData;

// Reads social.json; item IDs are checked against the catalogue in data.
Result<SocialRules> loadSocialRules(const std::filesystem::path& file, const GameData& data);

}  // namespace qinglan::zone
