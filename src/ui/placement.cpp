#include "ui/placement.h"

#include <QWidget>
#include <cstdlib>
#include <limits>
#include <vector>

namespace qinglan {
namespace {

constexpr const char* kKeepClearProperty = "kitKeepClear";

QRect clampedInto(const QRect& bounds, QRect r) {
  if (r.right() > bounds.right()) r.moveRight(bounds.right());
  if (r.bottom() > bounds.bottom()) r.moveBottom(bounds.bottom());
  if (r.left() < bounds.left()) r.moveLeft(bounds.left());
  if (r.top() < bounds.top()) r.moveTop(bounds.top());
  return r;
}

// Coming closer than the gap counts as covering.
long long coveredArea(const QRect& r, std::span<const QRect> keepClear, int gap) {
  long long area = 0;
  for (const QRect& k : keepClear) {
    const QRect both = r.intersected(k.adjusted(-gap, -gap, gap, gap));
    if (!both.isEmpty()) area += static_cast<long long>(both.width()) * both.height();
  }
  return area;
}

int distance(const QRect& a, const QRect& b) { return std::abs(a.left() - b.left()) + std::abs(a.top() - b.top()); }

}  // namespace

QRect placeClear(const QRect& bounds, const QRect& wanted, std::span<const QRect> keepClear, int gap) {
  std::vector<QRect> candidates{clampedInto(bounds, wanted)};
  for (const QRect& k : keepClear) {
    QRect r = wanted;
    r.moveLeft(k.right() + 1 + gap);
    candidates.push_back(clampedInto(bounds, r));
    r = wanted;
    r.moveRight(k.left() - 1 - gap);
    candidates.push_back(clampedInto(bounds, r));
    r = wanted;
    r.moveTop(k.bottom() + 1 + gap);
    candidates.push_back(clampedInto(bounds, r));
    r = wanted;
    r.moveBottom(k.top() - 1 - gap);
    candidates.push_back(clampedInto(bounds, r));
  }
  // Least covered first, then nearest to the wanted place; the wanted place
  // itself wins every tie.
  QRect best = candidates.front();
  long long bestArea = std::numeric_limits<long long>::max();
  int bestDistance = std::numeric_limits<int>::max();
  for (const QRect& c : candidates) {
    const long long area = coveredArea(c, keepClear, gap);
    const int d = distance(c, wanted);
    if (area < bestArea || (area == bestArea && d < bestDistance)) {
      best = c;
      bestArea = area;
      bestDistance = d;
    }
  }
  return best;
}

void markKeepClear(QWidget& control) { control.setProperty(kKeepClearProperty, true); }

std::vector<QRect> markedControlRects(const QWidget& top, const QWidget* except) {
  std::vector<QRect> rects;
  for (const QWidget* control : top.findChildren<QWidget*>()) {
    if (!control->property(kKeepClearProperty).toBool() || !control->isVisibleTo(&top)) continue;
    if (except && (control == except || except->isAncestorOf(control))) continue;
    rects.emplace_back(control->mapTo(&top, QPoint(0, 0)), control->size());
  }
  return rects;
}

QPoint clearOfMarkedControls(const QWidget& window, QPoint offset) {
  const QWidget* top = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (!top) return offset;
  const std::vector<QRect> keepClear = markedControlRects(*top, &window);
  return placeClear(top->rect(), QRect(offset, window.size()), keepClear).topLeft();
}

}  // namespace qinglan
