#include "ui/image_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/fitted_text.h"
#include "ui/skin.h"

namespace qinglan {

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);  // reached by Tab, never taken by a click
}

void ImageButton::setPictures(const QImage& normal, const QImage& hover, const QImage& pressed) {
  normal_ = normal.isNull() ? QPixmap() : QPixmap::fromImage(normal);
  hover_ = hover.isNull() ? QPixmap() : QPixmap::fromImage(hover);
  pressed_ = pressed.isNull() ? QPixmap() : QPixmap::fromImage(pressed);
  update();
}

QSize ImageButton::sizeHint() const { return normal_.isNull() ? QSize(64, 28) : normal_.size(); }

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool down = isDown();
  QPixmap picture = down && !pressed_.isNull() ? pressed_ : (hovered_ && !hover_.isNull() ? hover_ : normal_);
  if (!isEnabled()) p.setOpacity(0.45);
  if (!picture.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), picture);
    if (hovered_ && hover_.isNull()) p.fillRect(rect(), toColor(palette::kJadeLight, 50));
  } else {
    // A rounded seal: jade ground, gold rim, brighter while hovered.
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = std::min(r.width(), r.height()) / 4.0;
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    QLinearGradient ground(r.topLeft(), r.bottomLeft());
    ground.setColorAt(0, toColor(down ? palette::kJadeDeep : (hovered_ ? palette::kJadeLight : palette::kJade)));
    ground.setColorAt(1, toColor(palette::kJadeDeep));
    p.fillPath(path, ground);
    p.setPen(QPen(toColor(palette::kGold, 200), 1));
    p.drawPath(path);
  }
  const QString label = text().isEmpty() ? glyph_ : text();
  if (!label.isEmpty()) {
    QRect area = rect();
    if (captionBand_ && !text().isEmpty()) {
      area.setTop(area.bottom() - 24);
      p.fillRect(area, toColor(palette::kInk, 200));
    }
    p.setFont(text().isEmpty() ? uiFont(std::max(10, height() - 6), true) : uiFont(14, true));
    // Captions can be outside text (a teammate's name): what cannot show
    // is cut before the layout, and one line ends in "…" instead.
    const QFontMetrics metrics = p.fontMetrics();
    const QString shown = label.contains(QLatin1Char('\n')) ? fittedText(label, metrics, area.size())
                                                            : fittedLine(label, metrics, area.width());
    p.setPen(toColor(palette::kInk, 160));
    p.drawText(area.translated(1, 1), Qt::AlignCenter, shown);
    p.setPen(toColor(palette::kTextLight));
    p.drawText(area, Qt::AlignCenter, shown);
  }
  if (hasFocus()) {
    // The kit's focus ring: gold, inside the edge.
    p.setOpacity(1);
    p.setPen(QPen(toColor(palette::kGold), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
  }
}

// A right press is kept, so its release comes back here for the right-click.
void ImageButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }
  QAbstractButton::mousePressEvent(event);
}

void ImageButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace qinglan
