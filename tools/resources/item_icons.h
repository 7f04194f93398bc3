#pragma once
// Item icons: the thing itself (a sword, a pill bottle, a pouch …) from the
// item's kind and name, in its material's colour, on a halo of its rarity.

#include <QImage>

#include "resources/pack_inputs.h"

namespace qinglan::resources {

inline constexpr int kIconSide = 64;

QImage paintItemIcon(const ItemArt& item, int scale = 1);
// The one icon every openable kind-5 record shows, whatever its ID.
QImage paintSharedBoxIcon(int scale = 1);

}  // namespace qinglan::resources
