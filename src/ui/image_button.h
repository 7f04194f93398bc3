#pragma once
// A button drawn from pictures (normal, hover, pressed) with an optional
// caption on top. Without pictures it paints a jade seal in the kit's style.
// Right-click, double-click, enter and leave: PointerEvents::of(button).

#include <QAbstractButton>
#include <QPixmap>

namespace qinglan {

class ImageButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit ImageButton(QWidget* parent = nullptr);

  void setPictures(const QImage& normal, const QImage& hover = {}, const QImage& pressed = {});
  bool hasPicture() const { return !normal_.isNull(); }
  const QPixmap& picture() const { return normal_; }

  // A glyph drawn when there is no picture ("—" for minimise, "×" for close).
  void setGlyph(const QString& glyph) {
    glyph_ = glyph;
    update();
  }

  // The caption on an ink band along the bottom, so a picture (an avatar)
  // stays visible above it; centred over the whole button otherwise.
  void setCaptionBand(bool band) {
    captionBand_ = band;
    update();
  }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QPixmap normal_, hover_, pressed_;
  QString glyph_;
  bool hovered_ = false;
  bool captionBand_ = false;
};

}  // namespace qinglan
