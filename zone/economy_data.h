#pragma once
// Reads economy.json: what may not be traded, the alchemy recipes and the
// mine's day and cap.

#include <string>

#include "core/json_document.h"
#include "zone/game_data.h"

namespace qinglan::zone {

// Fills data.economy; the first mistake as text, empty when all is well.
// The catalogue must be loaded first: recipes name its items.
std::string loadEconomy(const JsonDocument& doc, GameData& data);

}  // namespace qinglan::zone
