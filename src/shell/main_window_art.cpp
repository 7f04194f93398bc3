#include "shell/main_window_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "shell/cloud_drift.h"
#include "ui/image_decode.h"
#include "ui/resource_paths.h"
#include "ui/skin.h"

namespace qinglan {
namespace {

// A fixed little generator: the art is the same at every start.
struct Lcg {
  std::uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
  }
};

QPainterPath ridge(const QRectF& area, double baseline, double height, double seed) {
  QPainterPath path;
  path.moveTo(area.left(), area.bottom());
  for (double x = area.left(); x <= area.right() + 8; x += 8) {
    const double t = x / area.width();
    const double y = baseline - height * (0.55 * std::sin(t * 6.3 + seed) + 0.3 * std::sin(t * 17.0 + seed * 2.1) +
                                          0.15 * std::sin(t * 41.0 + seed * 3.7));
    path.lineTo(x, y);
  }
  path.lineTo(area.right(), area.bottom());
  path.closeSubpath();
  return path;
}

void mistPuff(QPainter& p, QPointF centre, double rx, double ry, int alpha) {
  QRadialGradient glow(centre, rx);
  glow.setColorAt(0, toColor(palette::kMist, alpha));
  glow.setColorAt(0.6, toColor(palette::kMist, alpha / 3));
  glow.setColorAt(1, toColor(palette::kMist, 0));
  p.save();
  p.translate(centre);
  p.scale(1.0, ry / rx);
  p.translate(-centre);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(centre, rx, rx);
  p.restore();
}

}  // namespace

QImage loadArt(const ResourcePaths& resources, const QString& relativePath, const std::function<QImage()>& drawn) {
  QImage image = decodeImage(resources.read(relativePath));
  return image.isNull() ? drawn() : image;
}

QImage paintedBackdrop(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(QPointF(0, 0), QSizeF(size));
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0, toColor(palette::kInk));
  sky.setColorAt(0.55, toColor(palette::kInkSoft));
  sky.setColorAt(1, toColor(palette::kJadeDeep));
  p.fillRect(area, sky);

  // The moon and its halo.
  const QPointF moon(area.width() * 0.78, area.height() * 0.2);
  QRadialGradient halo(moon, 150);
  halo.setColorAt(0, toColor(palette::kPaper, 90));
  halo.setColorAt(1, toColor(palette::kPaper, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(halo);
  p.drawEllipse(moon, 150, 150);
  p.setBrush(toColor(palette::kPaper, 230));
  p.drawEllipse(moon, 38, 38);

  // Three ridges, far to near, each fading into mist at its foot.
  const struct {
    double baseline, height, seed;
    palette::Rgb colour;
    int alpha;
  } ridges[] = {
      {0.62, 110, 0.4, palette::kInkMist, 150},
      {0.74, 90, 2.2, palette::kJadeDeep, 200},
      {0.88, 70, 4.1, palette::kInk, 235},
  };
  for (const auto& r : ridges) {
    p.setBrush(toColor(r.colour, r.alpha));
    p.drawPath(ridge(area, area.height() * r.baseline, r.height, r.seed));
    const double foot = area.height() * r.baseline;
    QLinearGradient mist(QPointF(0, foot - 30), QPointF(0, foot + 70));
    mist.setColorAt(0, toColor(palette::kMist, 0));
    mist.setColorAt(0.5, toColor(palette::kMist, 45));
    mist.setColorAt(1, toColor(palette::kMist, 0));
    p.fillRect(QRectF(0, foot - 30, area.width(), 100), mist);
  }
  return image;
}

QImage ditheredRgb16(const QImage& picture) {
  if (picture.isNull()) return {};
  const QImage source = picture.convertToFormat(QImage::Format_RGB32);
  QImage out(source.size(), QImage::Format_RGB16);
  // 4 x 4 ordered dither, thresholds in eighths of the dropped low bits.
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  auto reduce = [](int value, int bits, int threshold) {
    const int step = 1 << (8 - bits);
    const int max = (1 << bits) - 1;
    return std::min(max, (value + threshold * step / 16) >> (8 - bits));
  };
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* row = reinterpret_cast<quint16*>(out.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      const int t = kBayer[y & 3][x & 3];
      const int r = reduce(qRed(in[x]), 5, t);
      const int g = reduce(qGreen(in[x]), 6, t);
      const int b = reduce(qBlue(in[x]), 5, t);
      row[x] = static_cast<quint16>((r << 11) | (g << 5) | b);
    }
  }
  return out;
}

QImage paintedCloudLayer(int layer) {
  QImage image(kCloudWidth, kCloudHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Lcg random{layer == 1 ? 7u : 19u};
  const double bandTop = layer == 1 ? 60 : 380;
  const double bandHeight = layer == 1 ? 260 : 330;
  const int puffs = layer == 1 ? 26 : 34;
  const double period = -kCloudWrapEdge;  // 2048
  for (int i = 0; i < puffs; ++i) {
    const double x = random.next() * period;
    const double y = bandTop + random.next() * bandHeight;
    const double rx = 90 + random.next() * (layer == 1 ? 170 : 220);
    const double ry = rx * (0.22 + random.next() * 0.18);
    const int alpha = 60 + static_cast<int>(random.next() * (layer == 1 ? 70 : 100));
    for (double shift : {-period, 0.0, period}) mistPuff(p, {x + shift, y}, rx, ry, alpha);
  }
  return image;
}

QImage paintedFrame(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF outer = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -1.5, -1.5);

  QLinearGradient band(0, 0, 0, 34);
  band.setColorAt(0, toColor(palette::kInk, 235));
  band.setColorAt(1, toColor(palette::kInk, 0));
  p.fillRect(QRectF(0, 0, size.width(), 34), band);

  p.setPen(QPen(toColor(palette::kInk, 230), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(outer, 8, 8);
  p.setPen(QPen(toColor(palette::kGold, 170), 1));
  p.drawRoundedRect(outer.adjusted(4, 4, -4, -4), 6, 6);

  // A cinnabar seal and the title.
  const QRectF seal(14, 7, 22, 22);
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(palette::kCinnabar));
  p.drawRoundedRect(seal, 4, 4);
  p.setPen(toColor(palette::kPaper));
  p.setFont(titleFont(14));
  p.drawText(seal, Qt::AlignCenter, QStringLiteral("青"));
  p.setPen(toColor(palette::kGold));
  p.setFont(titleFont(18));
  p.drawText(QRectF(44, 4, 200, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("青岚录"));
  return image;
}

QImage paintedIcon(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(1, 1, side - 2, side - 2);
  QRadialGradient jade(r.center(), side / 2.0);
  jade.setColorAt(0, toColor(palette::kJadeLight));
  jade.setColorAt(1, toColor(palette::kJadeDeep));
  p.setBrush(jade);
  p.setPen(QPen(toColor(palette::kGold), std::max(1, side / 16)));
  p.drawEllipse(r);
  p.setPen(toColor(palette::kInk));
  p.setFont(titleFont(side * 5 / 8));
  p.drawText(r, Qt::AlignCenter, QStringLiteral("青"));
  return image;
}

}  // namespace qinglan
