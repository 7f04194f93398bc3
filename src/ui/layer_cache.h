#pragma once
// Keeps what a widget and its children drew as one picture, and draws that
// picture again while none of them changed. For the layer of windows over
// the drifting clouds: each cloud tick repaints the window under them, and
// without the picture every control over the clouds (lists, panels, text)
// would paint itself again from scratch, twenty-five times a second.
//
// A change of any widget of the layer (whatever calls update()) makes Qt
// drop the picture it keeps of the layer; the next paint draws the layer
// again. A layer that changes on nearly every paint (an animation in one of
// its windows) is drawn directly for a while instead: drawing the whole
// layer into the picture on every frame would cost more than it saves.

#include <QGraphicsEffect>
#include <QPixmap>
#include <QRegion>
#include <QTransform>
#include <functional>

namespace qinglan {

// Runs `draw` once for each rectangle of `region`, with the painter clipped
// to it. Qt's raster engine blends a picture in one straight pass only
// under a rectangular clip; under a paint event's region of many
// rectangles it goes line by line through its thread pool instead, which
// costs several times more for the same pixels.
void eachRectClipped(QPainter& painter, const QRegion& region, const std::function<void(const QRect&)>& draw);

// How the layer is drawn on one paint.
enum class LayerDraw { FromPicture, NewPicture, Directly };

// What the last paints saw; plain so that the choice can be tested.
struct LayerCacheState {
  bool pictureCurrent = false;  // a picture is held and nothing in the layer changed since
  int changedInARow = 0;        // paints in a row that found the layer changed
  int directLeft = 0;           // paints still to be drawn directly
};

// The next paint's choice, and the state after it.
LayerDraw nextLayerDraw(LayerCacheState& state);

// A layer found changed on this many paints in a row is animating (one
// change often takes two paints: a row added, then the list scrolled)...
inline constexpr int kLayerChangesOfAnAnimation = 4;
// ...and is drawn directly for this many paints (a second of clouds).
inline constexpr int kLayerDirectPaints = 25;

class LayerCache : public QGraphicsEffect {
  Q_OBJECT
 public:
  explicit LayerCache(QObject* parent = nullptr);

  // How many times the layer was drawn into a new picture; for tests.
  int picturesDrawn() const { return picturesDrawn_; }

 protected:
  void draw(QPainter* painter) override;

 private:
  bool pictureCurrent(const QPainter& painter) const;

  LayerCacheState state_;
  QPixmap picture_;
  QPoint offset_;
  QTransform transform_;  // the painter's when the picture was drawn
  qreal ratio_ = 1.0;
  int picturesDrawn_ = 0;
};

}  // namespace qinglan
