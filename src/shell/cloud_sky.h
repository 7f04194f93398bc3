#pragma once
// Where the two cloud layers are drawn: one widget the size of the main
// window, over the backdrop and under the windows. The layers themselves
// (图片框_云1 and 图片框_云2) keep their pictures, opacity and places but are
// not on screen: moving a 3072-pixel-wide widget marks the whole window for
// repainting, while a tick changes only where the clouds were and are.

#include <QRegion>
#include <QWidget>

namespace qinglan {

class PictureBox;

// What a cloud tick repaints: where the layers drew before and draw now,
// less what covers them without letting anything through.
QRegion cloudRepaint(const QRegion& before, const QRegion& now, const QRegion& opaqueCover);

class CloudSky : public QWidget {
  Q_OBJECT
 public:
  CloudSky(PictureBox& first, PictureBox& second, QWidget* parent);

  // After a layer got a new picture: draws everything again.
  void layersChanged();
  // After the layers moved: repaints where they were and are, less the
  // opaque cover (in this widget's coordinates).
  void tick(const QRegion& opaqueCover);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the layers draw at their places now.
  QRegion drawnNow() const;

  PictureBox& first_;
  PictureBox& second_;
  QRegion firstDrawn_;  // in the layer's own coordinates
  QRegion secondDrawn_;
  QRegion lastDrawn_;  // in this widget's coordinates, as of the last paint asked for
};

// The parts of `layer` covered by its visible widgets that paint every pixel
// they own (Qt::WA_OpaquePaintEvent), in `layer`'s coordinates.
QRegion opaqueCoverOf(const QWidget& layer);

}  // namespace qinglan
