#include "resources/interface_art.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "resources/ink_brush.h"

namespace qinglan::resources {
namespace {

using namespace palette;

// One bank of cloud: overlapping soft puffs, a faint ink shade underneath and
// now and then an auspicious curl drawn with the brush.
void paintCloudBank(QPainter& p, Rng& rng, QPointF centre, double width, int alpha, bool curls) {
  // A long faint streak under the bank, as mist lies in a painting.
  QRadialGradient streak(centre + QPointF(0, width * 0.06), width * 0.8);
  streak.setColorAt(0, toColor(kMist, alpha / 3));
  streak.setColorAt(1, toColor(kMist, 0));
  p.setBrush(streak);
  p.save();
  p.translate(centre + QPointF(0, width * 0.06));
  p.scale(1, 0.12);
  p.drawEllipse(QPointF(0, 0), width * 0.8, width * 0.8);
  p.restore();
  const int puffs = static_cast<int>(width / 28);
  for (int i = 0; i < puffs; ++i) {
    const double t = rng.range(-0.5, 0.5);
    const double r = rng.range(0.16, 0.3) * width * (1 - std::abs(t));
    const QPointF at = centre + QPointF(t * width, rng.range(-0.35, 0.2) * r);
    QRadialGradient shade(at + QPointF(0, r * 0.35), r);
    shade.setColorAt(0, toColor(kInkMist, alpha / 5));
    shade.setColorAt(1, toColor(kInkMist, 0));
    p.setBrush(shade);
    p.drawEllipse(at + QPointF(0, r * 0.35), r, r * 0.7);
    QRadialGradient puff(at, r);
    puff.setColorAt(0, toColor(kMist, alpha));
    puff.setColorAt(0.55, toColor(kMist, alpha * 3 / 4));
    puff.setColorAt(1, toColor(kMist, 0));
    p.setBrush(puff);
    p.drawEllipse(at, r, r * 0.5);
  }
  if (!curls) return;
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(toColor(kJadeLight, alpha / 3), 2.5, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 2; ++i) {
    const QPointF c = centre + QPointF(rng.range(-0.3, 0.3) * width, rng.range(-10, 10));
    QPainterPath spiral;
    for (int k = 0; k <= 40; ++k) {
      const double a = k * 0.2;
      const double r = 4 + k * 0.7;
      const QPointF at = c + QPointF(std::cos(a) * r, std::sin(a) * r * 0.7);
      if (k == 0)
        spiral.moveTo(at);
      else
        spiral.lineTo(at);
    }
    p.drawPath(spiral);
  }
  p.restore();
}

}  // namespace

QImage paintCloudLayer(int layer) {
  QImage tile(kCloudPeriod, kCloudHeight, QImage::Format_ARGB32_Premultiplied);
  tile.fill(Qt::transparent);
  {
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    Rng rng(seedFromName(layer == 1 ? "界面/云1" : "界面/云2"));
    const bool far = layer == 1;
    const int banks = far ? 5 : 3;
    for (int i = 0; i < banks; ++i) {
      const double x = (i + rng.range(0.0, 0.6)) * kCloudPeriod / banks;
      // Far clouds keep to the sky and the mountain feet; near ones drift lower and larger.
      const double y = far ? (i % 2 ? rng.range(0.08, 0.28) : rng.range(0.55, 0.75)) * kCloudHeight
                           : (i % 2 ? rng.range(0.15, 0.35) : rng.range(0.7, 0.9)) * kCloudHeight;
      const double width = far ? rng.range(260, 420) : rng.range(340, 500);
      const int alpha = far ? 130 : 175;
      const std::uint64_t bankSeed = rng.next();
      // The same bank drawn a period apart on both sides, so it wraps seamlessly.
      for (double shift : {-1.0 * kCloudPeriod, 0.0, 1.0 * kCloudPeriod}) {
        Rng bank(bankSeed);
        paintCloudBank(p, bank, QPointF(x + shift, y), width, alpha, !far);
      }
    }
  }
  QImage layerImage(kCloudWidth, kCloudHeight, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&layerImage);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int x = 0; x < kCloudWidth; x += kCloudPeriod) p.drawImage(x, 0, tile);
  }
  return layerImage.convertToFormat(QImage::Format_ARGB32);
}

QImage paintFrame() {
  constexpr int kW = 1024, kH = 768, kBar = 34, kEdge = 6;
  QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Title bar: ink fading to soft ink, a jade line beneath.
    QLinearGradient bar(0, 0, 0, kBar);
    bar.setColorAt(0, toColor(kInk, 245));
    bar.setColorAt(1, toColor(kInkSoft, 235));
    p.setBrush(bar);
    p.drawRect(QRect(0, 0, kW, kBar));
    p.setBrush(toColor(kInk, 245));
    p.drawRect(QRect(0, kBar, kEdge, kH - kBar));
    p.drawRect(QRect(kW - kEdge, kBar, kEdge, kH - kBar));
    p.drawRect(QRect(0, kH - kEdge, kW, kEdge));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(toColor(kJade, 220), 1));
    p.drawLine(QPointF(0, kBar + 0.5), QPointF(kW, kBar + 0.5));
    p.setPen(QPen(toColor(kGold, 200), 1.5));
    p.drawRect(QRectF(kEdge - 1.5, kBar + 2.5, kW - 2 * kEdge + 3, kH - kBar - kEdge - 1));
    // Gold cloud-scroll corners.
    p.setPen(QPen(toColor(kGold, 230), 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF corners[] = {{kEdge + 2.0, kBar + 4.0},
                               {kW - kEdge - 2.0, kBar + 4.0},
                               {kEdge + 2.0, kH - kEdge - 2.0},
                               {kW - kEdge - 2.0, kH - kEdge - 2.0}};
    for (const QPointF& c : corners) {
      const double sx = c.x() < kW / 2 ? 1 : -1;
      const double sy = c.y() < kH / 2 ? 1 : -1;
      QPainterPath curl;
      curl.moveTo(c + QPointF(sx * 40, 0));
      curl.lineTo(c + QPointF(sx * 10, 0));
      curl.quadTo(c, c + QPointF(0, sy * 10));
      curl.lineTo(c + QPointF(0, sy * 40));
      curl.moveTo(c + QPointF(sx * 8, sy * 26));
      curl.arcTo(QRectF(c.x() + sx * 8 - (sx < 0 ? 16 : 0), c.y() + sy * 8 - (sy < 0 ? 16 : 0), 16, 16), 0, 270);
      p.drawPath(curl);
    }
    // The name and seal at the left of the bar.
    p.setFont(brushFont(22));
    p.setPen(toColor(kPaper));
    p.drawText(QRectF(44, 0, 120, kBar), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("青岚录"));
    paintSeal(p, QRectF(14, 6, 22, 22), QStringLiteral("青岚"));
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage paintAppIcon(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.scale(side / 64.0, side / 64.0);  // drawn on a 64 × 64 grid
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRadialGradient disc(QPointF(26, 24), 36);
    disc.setColorAt(0, toColor(kJadeLight));
    disc.setColorAt(0.6, toColor(kJade));
    disc.setColorAt(1, toColor(kJadeDeep));
    p.setPen(QPen(toColor(kGold), 3));
    p.setBrush(disc);
    p.drawEllipse(QRectF(3, 3, 58, 58));
    p.setFont(brushFont(38));
    p.setPen(toColor(kInk, 150));
    p.drawText(QRectF(2, 3, 64, 64), Qt::AlignCenter, QStringLiteral("青"));
    p.setPen(toColor(kPaper));
    p.drawText(QRectF(0, 1, 64, 64), Qt::AlignCenter, QStringLiteral("青"));
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage paintGlow(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF c(side / 2.0, side / 2.0);
    const double r = side / 2.0;
    Rng rng(seedFromName("背景/光效"));
    // Rays fanning out from the centre, then the halo, then the white-gold core.
    for (int i = 0; i < 36; ++i) {
      const double a = i * 2 * std::numbers::pi / 36 + rng.range(-0.05, 0.05);
      const double len = r * rng.range(0.7, 0.98);
      const double spread = rng.range(0.015, 0.04);
      QPainterPath ray;
      ray.moveTo(c);
      ray.lineTo(c + QPointF(std::cos(a - spread), std::sin(a - spread)) * len);
      ray.lineTo(c + QPointF(std::cos(a + spread), std::sin(a + spread)) * len);
      ray.closeSubpath();
      QRadialGradient fade(c, len);
      fade.setColorAt(0, toColor(kGold, 150));
      fade.setColorAt(1, toColor(kGold, 0));
      p.setBrush(fade);
      p.drawPath(ray);
    }
    QRadialGradient halo(c, r);
    halo.setColorAt(0, toColor(kPaper, 215));
    halo.setColorAt(0.12, toColor(kGold, 235));
    halo.setColorAt(0.45, toColor(kGold, 90));
    halo.setColorAt(1, toColor(kGold, 0));
    p.setBrush(halo);
    p.drawEllipse(c, r, r);
    for (int i = 0; i < 40; ++i) {  // sparks
      const double a = rng.range(0, 2 * std::numbers::pi);
      const double d = r * rng.range(0.15, 0.8);
      const double s = side * rng.range(0.002, 0.006);
      p.setBrush(toColor(kPaper, rng.between(150, 255)));
      p.drawEllipse(c + QPointF(std::cos(a) * d, std::sin(a) * d), s, s);
    }
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace qinglan::resources
