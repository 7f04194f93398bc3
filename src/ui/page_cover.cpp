#include "ui/page_cover.h"

#include <QWidget>

namespace qinglan {

std::vector<QRect> widgetsAbove(const QWidget& place) {
  std::vector<QRect> above;
  const QWidget* client = place.window();
  const QRect at(place.mapTo(client, QPoint(0, 0)), place.size());
  for (const QWidget* step = &place; step != client && step->parentWidget(); step = step->parentWidget()) {
    const QObjectList& siblings = step->parentWidget()->children();
    const auto self = siblings.indexOf(const_cast<QWidget*>(step));
    for (auto i = self + 1; i < siblings.size(); ++i) {
      const auto* sibling = qobject_cast<const QWidget*>(siblings.at(i));
      if (!sibling || sibling->isWindow() || !sibling->isVisible() ||
          sibling->testAttribute(Qt::WA_TransparentForMouseEvents))
        continue;
      const QRect cover(sibling->mapTo(client, QPoint(0, 0)), sibling->size());
      if (cover.intersects(at)) above.push_back(cover);
    }
  }
  return above;
}

QRegion uncoveredPart(const QRect& page, const std::vector<QRect>& above) {
  QRegion left(page);
  for (const QRect& cover : above) left -= cover;
  return left.translated(-page.topLeft());
}

}  // namespace qinglan
