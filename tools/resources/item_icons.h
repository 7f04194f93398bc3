#pragma once
// Item icons: the outline tells the kind, the colour the rarity (or, for a
// treasure, its slot), and the item's first character sits in the middle.

#include <QImage>

#include "resources/pack_inputs.h"

namespace qinglan::resources {

inline constexpr int kIconSide = 64;

QImage paintItemIcon(const ItemArt& item);
// The one icon every openable kind-5 record shows, whatever its ID.
QImage paintSharedBoxIcon();

}  // namespace qinglan::resources
