#include "ui/layer_cache.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <algorithm>

namespace qinglan {

void eachRectClipped(QPainter& painter, const QRegion& region, const std::function<void(const QRect&)>& draw) {
  painter.save();
  for (const QRect& rect : region) {
    painter.setClipRect(rect);
    draw(rect);
  }
  painter.restore();
}

LayerDraw nextLayerDraw(LayerCacheState& state) {
  if (state.directLeft > 0) {
    --state.directLeft;
    return LayerDraw::Directly;
  }
  if (state.pictureCurrent) {
    state.changedInARow = 0;
    return LayerDraw::FromPicture;
  }
  if (++state.changedInARow >= kLayerChangesOfAnAnimation) {
    state.changedInARow = 0;
    state.directLeft = kLayerDirectPaints - 1;
    return LayerDraw::Directly;
  }
  return LayerDraw::NewPicture;
}

LayerCache::LayerCache(QObject* parent) : QGraphicsEffect(parent) {
  // Qt keeps each picture it hands out in its pixmap cache too, and forgets
  // it there when the layer changes (see pictureCurrent). Room for a whole
  // window's picture at twice the size.
  QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 32 * 1024));
}

// The source hands out each new picture of a widget layer after putting a
// copy in QPixmapCache, and removes that copy as soon as any widget of the
// layer is marked for repainting. So the picture held here is still
// current exactly while it is shared with the cache.
bool LayerCache::pictureCurrent(const QPainter& painter) const {
  return !picture_.isNull() && !picture_.isDetached() && painter.worldTransform() == transform_ &&
         painter.device()->devicePixelRatio() == ratio_;
}

void LayerCache::draw(QPainter* painter) {
  state_.pictureCurrent = pictureCurrent(*painter);
  switch (nextLayerDraw(state_)) {
    case LayerDraw::Directly:
      picture_ = QPixmap();
      drawSource(painter);
      return;
    case LayerDraw::NewPicture:
      transform_ = painter->worldTransform();
      ratio_ = painter->device()->devicePixelRatio();
      picture_ = sourcePixmap(Qt::DeviceCoordinates, &offset_, QGraphicsEffect::NoPad);
      ++picturesDrawn_;
      break;
    case LayerDraw::FromPicture: break;
  }
  if (picture_.isNull()) return;
  painter->save();
  painter->setWorldTransform(QTransform());
  // The system clip is the region being repainted, in device pixels.
  const QRegion region = painter->paintEngine()->systemClip();
  if (region.isEmpty()) {
    painter->drawPixmap(offset_, picture_);
  } else {
    eachRectClipped(*painter, region, [&](const QRect& rect) {
      painter->drawPixmap(rect.topLeft(), picture_, rect.translated(-offset_));
    });
  }
  painter->restore();
}

}  // namespace qinglan
