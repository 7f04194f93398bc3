#pragma once
// Reads economy.json: what may not be traded, the alchemy recipes and the
// mine's day and cap.

#include <string>

#include "protocol/json_document.h"
#include "zone/content/game_data.h"

namespace qinglan::zone {

// Fills data.economy; the first mistake as text, empty when all is well.
// The catalogue must be loaded first: recipes name its items.
std::string loadEconomy(const JsonDocument& doc, GameData& data);

// What the shop pays for one; 0: it buys none.
long long salePrice(const ItemDef& def, const Rules& rules);

}  // namespace qinglan::zone
