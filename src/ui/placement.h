#pragma once
// Where the client puts a window of its own (a tooltip, a card, a small
// feature window): inside the main window, as near the wanted place as it
// can, and clear of the controls the player is using.

#include <QPoint>
#include <QRect>
#include <span>
#include <vector>

class QWidget;

namespace qinglan {

// A window of `wanted`'s size inside `bounds`, at `wanted` when that is clear
// of every rectangle in `keepClear`, else at the nearest clear place beside
// one of them; with no clear place at all, the place covering the least.
// A window larger than `bounds` keeps its top-left corner on theirs.
QRect placeClear(const QRect& bounds, const QRect& wanted, std::span<const QRect> keepClear, int gap = 4);

// Marks a control a placed window must leave uncovered (the game screen's
// side and bottom buttons, the hovered item).
void markKeepClear(QWidget& control);

// The shown marked controls of `top`, in its coordinates, but for those
// inside `except`.
std::vector<QRect> markedControlRects(const QWidget& top, const QWidget* except = nullptr);

// `placeClear` for `window` wanted at `offset` from its top-level window's
// corner, kept clear of that top-level's shown marked controls; the result
// is in the same coordinates as `offset`.
QPoint clearOfMarkedControls(const QWidget& window, QPoint offset);

}  // namespace qinglan
