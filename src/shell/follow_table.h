#pragma once
// Where each open window goes when the main window moves: most sit on the
// main window's corner, a few at fixed offsets from it.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

#include "core/protocol_names.h"

namespace qinglan {

// The new top-left corner of a window of this kind, given the main window's
// geometry and the window's own size; nothing for a window that stays put
// (the main, settings, tooltip and prompt windows).
std::optional<QPoint> followPosition(WindowId id, const QRect& main, const QSize& own);

}  // namespace qinglan
