// The continent of 苍澜界 as an ink map on rice paper.
#include <cmath>
#include <numbers>

#include "resources/ink_brush.h"
#include "resources/scene_motifs.h"

namespace qinglan::resources {
namespace {

using namespace palette;

QPainterPath coastline(Rng& rng, QPointF centre, double rx, double ry, double wobble) {
  RidgeNoise noise(rng.next());
  QPainterPath path;
  constexpr int kPoints = 240;
  for (int i = 0; i <= kPoints; ++i) {
    const double t = static_cast<double>(i) / kPoints;
    const double a = t * 2 * std::numbers::pi;
    const double r = 1 - wobble + 2 * wobble * noise.at(t * 64, 5, 0.55);
    const QPointF at = centre + QPointF(std::cos(a) * rx * r, std::sin(a) * ry * r);
    if (i == 0)
      path.moveTo(at);
    else
      path.lineTo(at);
  }
  path.closeSubpath();
  return path;
}

void paintMountainGlyph(QPainter& p, QPointF foot, double size, const QColor& ink) {
  QPainterPath m;
  m.moveTo(foot + QPointF(-size, 0));
  m.lineTo(foot + QPointF(-size * 0.2, -size * 1.1));
  m.lineTo(foot + QPointF(size * 0.15, -size * 0.6));
  m.lineTo(foot + QPointF(size * 0.45, -size * 0.9));
  m.lineTo(foot + QPointF(size, 0));
  p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(mix(ink, toColor(kPaper), 0.7));
  p.drawPath(m);
  p.drawLine(foot + QPointF(-size * 0.2, -size * 1.1), foot + QPointF(-size * 0.05, -size * 0.2));
}

}  // namespace

void paintWorldMap(QPainter& p, QSizeF size, Rng& rng) {
  const QColor sea = mix(toColor(kJadeLight), toColor(kPaper), 0.55);
  p.fillRect(QRectF(QPointF(0, 0), size), sea);
  p.setPen(QPen(mix(sea, toColor(kJadeDeep), 0.3), 1.2));
  for (int i = 0; i < 220; ++i) {  // wave marks
    const QPointF at(rng.range(0, size.width()), rng.range(0, size.height()));
    QPainterPath wave;
    wave.moveTo(at);
    wave.quadTo(at + QPointF(6, -5), at + QPointF(12, 0));
    wave.quadTo(at + QPointF(18, -5), at + QPointF(24, 0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
  }
  const QColor land = mix(toColor(kPaper), toColor(kPaperDim), 0.6);
  const QColor ink = toColor(kInkSoft);
  const QPainterPath continent = coastline(rng, QPointF(size.width() * 0.46, size.height() * 0.52), 380, 280, 0.22);
  p.setPen(QPen(ink, 2.5));
  p.setBrush(land);
  p.drawPath(continent);
  // Islands off the coast.
  for (const QPointF c :
       {QPointF(size.width() * 0.1, size.height() * 0.2), QPointF(size.width() * 0.86, size.height() * 0.8),
        QPointF(size.width() * 0.88, size.height() * 0.3)}) {
    p.drawPath(coastline(rng, c, rng.range(40, 70), rng.range(30, 50), 0.3));
  }
  p.save();
  p.setClipPath(continent);
  // Ranges of mountain glyphs, rivers, forests and a lake.
  for (int range = 0; range < 5; ++range) {
    QPointF at(rng.range(0.2, 0.7) * size.width(), rng.range(0.25, 0.75) * size.height());
    const double dir = rng.range(0, std::numbers::pi);
    for (int k = 0; k < 7; ++k) {
      paintMountainGlyph(p, at, rng.range(14, 26), ink);
      at += QPointF(std::cos(dir) * 28, std::sin(dir) * 16);
    }
  }
  p.setBrush(Qt::NoBrush);
  for (int river = 0; river < 3; ++river) {
    QPainterPath r;
    QPointF at(rng.range(0.3, 0.6) * size.width(), rng.range(0.3, 0.6) * size.height());
    r.moveTo(at);
    const QPointF drift(rng.range(-1, 1), rng.range(-1, 1));
    for (int k = 0; k < 12; ++k) {
      const QPointF next = at + drift * 40 + QPointF(rng.range(-20, 20), rng.range(-20, 20));
      r.quadTo(at + drift * 20 + QPointF(rng.range(-15, 15), rng.range(-15, 15)), next);
      at = next;
    }
    p.setPen(QPen(mix(sea, toColor(kJadeDeep), 0.5), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(r);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kJadeDeep, 150));
  for (int i = 0; i < 160; ++i)
    p.drawEllipse(QPointF(rng.range(0.15, 0.8) * size.width(), rng.range(0.2, 0.85) * size.height()), 3, 3);
  p.setBrush(sea);
  p.setPen(QPen(ink, 1.5));
  p.drawPath(coastline(rng, QPointF(size.width() * 0.55, size.height() * 0.62), 50, 30, 0.25));
  p.restore();
  // Compass rose and a double frame.
  const QPointF rose(size.width() * 0.1, size.height() * 0.82);
  p.setPen(QPen(ink, 1.5));
  p.setBrush(toColor(kPaper));
  p.drawEllipse(rose, 46, 46);
  for (int i = 0; i < 4; ++i) {
    const double a = i * std::numbers::pi / 2;
    QPainterPath point;
    point.moveTo(rose + QPointF(std::cos(a) * 44, std::sin(a) * 44));
    point.lineTo(rose + QPointF(std::cos(a + 0.5) * 10, std::sin(a + 0.5) * 10));
    point.lineTo(rose + QPointF(std::cos(a - 0.5) * 10, std::sin(a - 0.5) * 10));
    point.closeSubpath();
    p.setBrush(i == 3 ? toColor(kCinnabar) : ink);
    p.drawPath(point);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, 3));
  p.drawRect(QRectF(10, 10, size.width() - 20, size.height() - 20));
  p.setPen(QPen(ink, 1));
  p.drawRect(QRectF(18, 18, size.width() - 36, size.height() - 36));
}

}  // namespace qinglan::resources
