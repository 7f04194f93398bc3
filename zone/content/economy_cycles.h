#pragma once
// The content's economy may not make something from nothing: no item the
// shop sells may be worth more, sold, used or opened, than it costs there;
// no recipe of bought materials may yield more than they cost; and no box
// may, opened again and again, give more of itself than it takes. A later
// edit of the data that brings such a cycle stops the zone at loading.

#include <optional>
#include <string>

#include "zone/content/game_data.h"

namespace qinglan::zone {

// The first cycle found, in words that name it; nothing when there is none.
std::optional<std::string> findValueCycle(const GameData& data);

}  // namespace qinglan::zone
