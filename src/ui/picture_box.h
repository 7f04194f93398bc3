#pragma once
// A picture control: a still picture (PNG, JPEG) or an animated GIF, drawn
// with an opacity from 0 (invisible) to 255 (opaque). Missing or undecodable
// pictures leave it empty and silent. Right-click, double-click, enter and
// leave: PointerEvents::of(box).

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "ui/sparse_picture.h"

class QMovie;
class QPainter;

namespace qinglan {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  enum class Fit { Stretch, Original };

  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  void setPicture(const QImage& image);
  void setPicture(QImage&& image);
  void setPictureBytes(const QByteArray& bytes);
  // A file path: a GIF plays as an animation, anything else is decoded once.
  // Returns false (and leaves the box empty) for a missing or bad file.
  bool setPictureFile(const QString& path);
  void clear();

  bool hasPicture() const { return !pixmap_.isNull() || sparse_ || movie_ != nullptr; }
  bool isAnimated() const { return movie_ != nullptr; }
  // Whether the box's picture covers all of the box without letting
  // anything through: a still picture without alpha, stretched or as large.
  bool coversOpaquely() const;
  // Whether anything listens to its clicks: a door, not a decoration.
  bool answersClicks() const;
  QImage picture() const;

  // 0 (invisible) to 255 (opaque); values outside are clamped.
  void setOpacity(int level);
  int opacity() const { return opacity_; }

  void setFit(Fit fit);
  Fit fit() const { return fit_; }

  // Pictures set from now on that repeat every so many columns keep one
  // period (the cloud layers); 0: none.
  void setRepeatWidth(int columns) { repeatWidth_ = columns; }

  // Draws the picture as the box would, with the painter at the box's
  // top-left corner, only what meets `area` (the box's coordinates): for a
  // painter that shows the box's picture without the box being a widget on
  // screen (the cloud layers).
  void drawPicture(QPainter& painter, const QRect& area) const;
  // Where the picture holds anything (in the box's coordinates, before any
  // stretching): all of it unless it is a large, mostly transparent one.
  QRegion drawnRegion() const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // A picture that answers clicks is reached by Tab too, and Space or
  // Return click it.
  void connectNotify(const QMetaMethod& signal) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void dropMovie();

  QPixmap pixmap_;
  // Instead of pixmap_, a large picture that is mostly transparent.
  std::optional<SparsePicture> sparse_;
  int repeatWidth_ = 0;
  QMovie* movie_ = nullptr;
  int opacity_ = 255;
  Fit fit_ = Fit::Stretch;
};

}  // namespace qinglan
