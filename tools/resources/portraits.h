#pragma once
// The two standing portraits of the character sheet, on a transparent ground.

#include <QImage>

namespace qinglan::resources {

inline constexpr int kPortraitWidth = 240;
inline constexpr int kPortraitHeight = 440;

enum class Figure { Man, Woman };
QImage paintPortrait(Figure figure, int scale = 1);

}  // namespace qinglan::resources
