#include "shell/cloud_sky.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui/layer_cache.h"
#include "ui/picture_box.h"

namespace qinglan {

QRegion cloudRepaint(const QRegion& before, const QRegion& now, const QRegion& opaqueCover) {
  return (before | now) - opaqueCover;
}

CloudSky::CloudSky(PictureBox& first, PictureBox& second, QWidget* parent)
    : QWidget(parent), first_(first), second_(second) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CloudSky::layersChanged() {
  firstDrawn_ = first_.drawnRegion();
  secondDrawn_ = second_.drawnRegion();
  lastDrawn_ = drawnNow();
  update();
}

QRegion CloudSky::drawnNow() const {
  return (firstDrawn_.translated(first_.pos()) | secondDrawn_.translated(second_.pos())) & rect();
}

void CloudSky::tick(const QRegion& opaqueCover) {
  const QRegion now = drawnNow();
  const QRegion region = cloudRepaint(lastDrawn_, now, opaqueCover);
  lastDrawn_ = now;
  if (!region.isEmpty()) update(region);
}

void CloudSky::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  eachRectClipped(painter, event->region(), [&](const QRect& rect) {
    for (const PictureBox* layer : {&first_, &second_}) {
      if (!layer->hasPicture() || layer->opacity() == 0) continue;
      painter.save();
      painter.translate(layer->pos());
      layer->drawPicture(painter, rect.translated(-layer->pos()));
      painter.restore();
    }
  });
}

QRegion opaqueCoverOf(const QWidget& layer) {
  QRegion cover;
  for (const QWidget* child : layer.findChildren<QWidget*>()) {
    if (child->isWindow() || !child->testAttribute(Qt::WA_OpaquePaintEvent) || !child->isVisibleTo(&layer)) continue;
    // What lies outside a parent is cut off: the clouds show there.
    QRect seen(child->mapTo(&layer, QPoint(0, 0)), child->size());
    for (const QWidget* up = child->parentWidget(); up && up != &layer; up = up->parentWidget())
      seen &= QRect(up->mapTo(&layer, QPoint(0, 0)), up->size());
    cover += seen & layer.rect();
  }
  return cover;
}

}  // namespace qinglan
