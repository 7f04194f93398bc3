#pragma once
// Where a backdrop's name is written: a vertical column of brush lettering
// with its seal beneath, or a line with the seal after it where no column
// fits, always clear of every control that lies over that scene.

#include <QRect>
#include <QString>
#include <optional>
#include <span>

namespace qinglan::resources {

struct TitlePlacement {
  QPointF start;  // vertical: the column's top centre; horizontal: the line's left middle
  bool vertical = true;
  int pixelSize = 0;
  QRectF box;  // lettering and seal together
};

// The box of a title written from `start` (see TitlePlacement).
QRectF titleBox(int characters, QPointF start, bool vertical, int pixelSize);

// The first place, largest lettering first, that keeps the title clear of
// `controls` (with a margin); nothing if none does.
std::optional<TitlePlacement> placeTitle(const QString& title, std::span<const QRect> controls);

}  // namespace qinglan::resources
