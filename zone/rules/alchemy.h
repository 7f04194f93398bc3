#pragma once
// The alchemy furnace: the materials a player sends are checked against
// the bag, matched against the recipes and taken only when the zone
// smelts. A known mixture gives its pill by the recipe's odds (the
// materials burn either way); an unknown one loses its share by the rules.

#include <string_view>

#include "protocol/random.h"
#include "zone/rules/item_actions.h"

namespace qinglan::zone {

inline constexpr std::string_view kAlchemyKind = "炼丹";

// 炼丹 with its 炼丹材料 text: [{"ID":…,"数量":…}, …] or empty.
ActionOutcome smelt(Character& c, const GameData& data, std::string_view materialsText, Random& random);

}  // namespace qinglan::zone
