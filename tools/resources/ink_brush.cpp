#include "resources/ink_brush.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace qinglan::resources {

QColor toColor(palette::Rgb rgb, int alpha) { return QColor(rgb.r, rgb.g, rgb.b, alpha); }

QColor mix(const QColor& a, const QColor& b, double t) {
  auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                lerp(a.alpha(), b.alpha()));
}

QPainterPath ridgePath(Rng& rng, double width, double bottom, const RidgeShape& shape) {
  RidgeNoise noise(rng.next());
  struct Peak {
    double x, height, spread;
  };
  std::vector<Peak> peaks;
  for (int i = 0; i < shape.peaks; ++i)
    peaks.push_back({rng.range(-0.05, 1.05) * width, rng.range(0.55, 1.0), rng.range(0.05, 0.16) * width});
  const double scale = rng.range(5.0, 9.0) / width;
  const double offset = rng.range(0.0, 40.0);
  const int octaves = 3 + static_cast<int>(std::lround(shape.roughness * 3));

  QPainterPath path;
  path.moveTo(0, bottom);
  constexpr int kStep = 4;
  for (int x = 0; x <= static_cast<int>(width) + kStep; x += kStep) {
    double h = 0.35 * noise.at(x * scale + offset, octaves, 0.45 + 0.2 * shape.roughness);
    for (const Peak& peak : peaks) {
      const double d = std::abs(x - peak.x) / peak.spread;
      h = std::max(h, peak.height * std::exp(-d * (1.0 + shape.roughness)) *
                          (0.85 + 0.15 * noise.at(x * scale * 3 + 7, 2)));
    }
    path.lineTo(x, shape.baseY - h * shape.amplitude);
  }
  path.lineTo(width + kStep, bottom);
  path.closeSubpath();
  return path;
}

void paintMist(QPainter& p, double centreY, double height, double width, const QColor& colour) {
  QLinearGradient g(0, centreY - height / 2, 0, centreY + height / 2);
  QColor clear = colour;
  clear.setAlpha(0);
  g.setColorAt(0, clear);
  g.setColorAt(0.5, colour);
  g.setColorAt(1, clear);
  p.fillRect(QRectF(0, centreY - height / 2, width, height), g);
}

void paintSoftGlow(QPainter& p, QPointF at, double radius, const QColor& colour, int alpha) {
  QRadialGradient g(at, radius);
  g.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), alpha));
  g.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(at, radius, radius);
}

void paintPine(QPainter& p, Rng& rng, QPointF root, double height, const QColor& ink) {
  p.save();
  const double lean = rng.range(-0.18, 0.18) * height;
  QPainterPath trunk;
  trunk.moveTo(root);
  trunk.cubicTo(root + QPointF(lean * 0.2, -height * 0.4), root + QPointF(lean * 0.9, -height * 0.6),
                root + QPointF(lean, -height));
  p.setPen(QPen(ink, std::max(1.5, height * 0.045), Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(trunk);
  // Branches reaching out alternately, each ending in a flat clump of needles.
  const int tiers = 3 + rng.between(0, 2);
  for (int i = 0; i < tiers; ++i) {
    const double t = 0.4 + 0.6 * i / std::max(1, tiers - 1);
    const QPointF at = trunk.pointAtPercent(t);
    const double side = (i % 2 ? 1 : -1) * height * rng.range(0.12, 0.28) * (1.2 - t * 0.6);
    const QPointF tip = at + QPointF(side, -height * 0.05);
    p.setPen(QPen(ink, std::max(1.0, height * 0.02), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at, tip);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double w = height * rng.range(0.16, 0.24) * (1.1 - t * 0.4);
    for (int k = 0; k < 4; ++k) {
      const QPointF c = tip + QPointF(rng.range(-0.5, 0.5) * w, rng.range(-0.06, 0.03) * height);
      p.drawEllipse(c, w * rng.range(0.35, 0.55), height * rng.range(0.025, 0.045));
    }
  }
  p.setBrush(ink);
  p.drawEllipse(trunk.pointAtPercent(1.0), height * 0.12, height * 0.04);
  p.restore();
}

QFont brushFont(int pixelSize) {
  static const QString family = [] {
    const QStringList families = QFontDatabase::families();
    for (const char* wanted : {"AR PL UKai CN", "Noto Serif CJK SC", "Noto Sans CJK SC"})
      if (families.contains(QString::fromUtf8(wanted))) return QString::fromUtf8(wanted);
    return QString();
  }();
  QFont font(family);
  font.setPixelSize(pixelSize);
  if (!family.startsWith(QStringLiteral("AR PL"))) font.setWeight(QFont::Bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void paintTitle(QPainter& p, const QString& title, QPointF start, bool vertical, int pixelSize, const QColor& ink,
                const QColor& bleed) {
  p.save();
  p.setFont(brushFont(pixelSize));
  const double step = pixelSize * 1.08;
  QPointF at = start;
  const QPointF advance = vertical ? QPointF(0, step) : QPointF(step, 0);
  for (const QChar& ch : title) {
    const QRectF cell = vertical ? QRectF(at.x() - pixelSize * 0.6, at.y(), pixelSize * 1.2, step)
                                 : QRectF(at.x(), at.y() - pixelSize * 0.6, step, pixelSize * 1.2);
    // Ink soaking into the paper around each stroke.
    p.setPen(bleed);
    for (const QPointF& d : {QPointF(-2, 0), QPointF(2, 0), QPointF(0, -2), QPointF(0, 2), QPointF(1.5, 1.5)})
      p.drawText(cell.translated(d), Qt::AlignCenter, QString(ch));
    p.setPen(ink);
    p.drawText(cell, Qt::AlignCenter, QString(ch));
    at += advance;
  }
  const double seal = pixelSize * 0.5;
  const QPointF corner = vertical ? QPointF(at.x() - seal / 2, at.y() + pixelSize * 0.15)
                                  : QPointF(at.x() + pixelSize * 0.15, at.y() - seal / 2);
  paintSeal(p, QRectF(corner, QSizeF(seal, seal)), QStringLiteral("青岚"));
  p.restore();
}

void paintSeal(QPainter& p, QRectF box, const QString& text) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(palette::kCinnabar, 230));
  p.drawRoundedRect(box, box.width() * 0.1, box.width() * 0.1);
  QFont font = brushFont(static_cast<int>(box.height() * 0.42));
  p.setFont(font);
  p.setPen(toColor(palette::kPaper));
  const int n = static_cast<int>(text.size());
  for (int i = 0; i < n; ++i) {
    QRectF cell(box.x(), box.y() + box.height() * (0.04 + 0.46 * i), box.width(), box.height() * 0.46);
    p.drawText(cell, Qt::AlignCenter, text.mid(i, 1));
  }
  p.restore();
}

void addPaperGrain(QImage& image, std::uint64_t seed, int strength) {
  Rng rng(seed);
  const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const std::uint64_t r = rng.next();
      const int d = static_cast<int>(r % static_cast<std::uint64_t>(2 * strength + 1)) - strength;
      const QRgb c = line[x];
      const int a = qAlpha(c);
      if (a == 0) continue;
      const int cap = premultiplied ? a : 255;
      auto shift = [d, cap](int v) { return std::clamp(v + d, 0, cap); };
      line[x] = qRgba(shift(qRed(c)), shift(qGreen(c)), shift(qBlue(c)), a);
    }
  }
}

}  // namespace qinglan::resources
