#include "world/town_art.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/skin.h"

namespace qinglan {

QImage townFigure(const QString& glyph, palette::Rgb tint, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width(), h = size.height();
  const qreal roof = h * 0.16;

  // The roof: a curved eave over the board.
  QPainterPath eave;
  eave.moveTo(0, roof);
  eave.quadTo(w * 0.25, roof * 0.55, w * 0.5, 0);
  eave.quadTo(w * 0.75, roof * 0.55, w, roof);
  eave.closeSubpath();
  p.setPen(QPen(toColor(palette::kGold), 1.5));
  p.setBrush(toColor(tint));
  p.drawPath(eave);

  // The board, with a gold rim and an inner jade line.
  const QRectF board(w * 0.08, roof, w * 0.84, h - roof - 2);
  p.setBrush(toColor(palette::kInk, 235));
  p.setPen(QPen(toColor(palette::kGold), 2.5));
  p.drawRoundedRect(board, 6, 6);
  p.setPen(QPen(toColor(tint, 200), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(board.adjusted(5, 5, -5, -5), 4, 4);

  p.setPen(toColor(palette::kGold));
  p.setFont(titleFont(static_cast<int>(board.width() * 0.55)));
  p.drawText(board, Qt::AlignCenter, glyph.left(1));
  return image;
}

}  // namespace qinglan
