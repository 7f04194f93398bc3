#pragma once
// An embedded web page draws in a native window of its own, which the
// window system stacks over everything the client paints. These say which
// part of it the client's own widgets stacked above its place cover, so
// the page's window can be cut to the rest and those widgets stay on top.

#include <QRect>
#include <QRegion>
#include <vector>

class QWidget;

namespace qinglan {

// The visible widgets stacked above `place` in its window (later siblings
// of the place and of each of its parents) that overlap it, in the
// window's coordinates.
// Decorations that let the pointer through (the client's frame) are drawn
// over everything and are left out: they are mostly see-through.
std::vector<QRect> widgetsAbove(const QWidget& place);

// The part of `page` (in the window's coordinates) none of `above` covers,
// in the page's own coordinates.
QRegion uncoveredPart(const QRect& page, const std::vector<QRect>& above);

}  // namespace qinglan
