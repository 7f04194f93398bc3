#include "resources/ink_landscape.h"

#include <QRadialGradient>
#include <cmath>

#include "resources/ink_brush.h"
#include "resources/scene_motifs.h"
#include "resources/scene_title.h"
#include "ui/scene_layout.h"

namespace qinglan::resources {
namespace {

using namespace palette;

struct SkyLook {
  QColor top, horizon, mist;
  enum Body { None, Sun, Moon } body;
  QColor bodyColour;
  bool dark;  // light lettering and stars
};

SkyLook skyLook(Sky sky) {
  switch (sky) {
    case Sky::Dawn:
      return {mix(toColor(kInkMist), toColor(kMist), 0.55),
              mix(toColor(kPaper), toColor(kGold), 0.3),
              toColor(kPaper, 150),
              SkyLook::Sun,
              mix(toColor(kCinnabar), toColor(kPaper), 0.35),
              false};
    case Sky::Day:
      return {mix(toColor(kJadeLight), toColor(kMist), 0.55),
              toColor(kPaper),
              toColor(kMist, 170),
              SkyLook::None,
              QColor(),
              false};
    case Sky::Dusk:
      return {mix(toColor(kInkSoft), toColor(kCinnabar), 0.35), mix(toColor(kGold), toColor(kPaper), 0.35),
              mix(toColor(kPaper), toColor(kGold), 0.3),        SkyLook::Sun,
              mix(toColor(kCinnabar), toColor(kGold), 0.3),     false};
    case Sky::Night:
      return {toColor(kInk),          mix(toColor(kInkSoft), toColor(kInkMist), 0.6),
              toColor(kInkMist, 150), SkyLook::Moon,
              toColor(kPaper),        true};
    case Sky::Storm:
      return {mix(toColor(kInk), toColor(kInkSoft), 0.3),
              mix(toColor(kInkMist), toColor(kMist), 0.25),
              toColor(kInkMist, 170),
              SkyLook::None,
              QColor(),
              true};
    case Sky::Ember:
      return {mix(toColor(kInk), toColor(kCinnabar), 0.25), mix(toColor(kCinnabar), toColor(kGold), 0.45),
              mix(toColor(kCinnabar), toColor(kInk), 0.3),  SkyLook::Sun,
              mix(toColor(kGold), toColor(kPaper), 0.3),    true};
    case Sky::Snow:
      return {mix(toColor(kInkMist), toColor(kMist), 0.7),
              toColor(kMist),
              toColor(kMist, 200),
              SkyLook::None,
              QColor(),
              false};
  }
  return {};
}

void paintSky(QPainter& p, const SkyLook& look, Sky sky, QSizeF size, Rng& rng, bool lightning) {
  QLinearGradient g(0, 0, 0, size.height() * 0.7);
  g.setColorAt(0, look.top);
  g.setColorAt(1, look.horizon);
  p.fillRect(QRectF(QPointF(0, 0), size), g);

  if (look.dark && sky == Sky::Night) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 140; ++i) {
      const QPointF at(rng.range(0, size.width()), rng.range(0, size.height() * 0.45));
      p.setBrush(toColor(kPaper, rng.between(60, 200)));
      const double r = rng.range(0.6, 1.6);
      p.drawEllipse(at, r, r);
    }
  }
  if (look.body != SkyLook::None) {
    const QPointF centre(rng.range(0.18, 0.62) * size.width(), rng.range(0.14, 0.3) * size.height());
    const double r = look.body == SkyLook::Moon ? 38 : 52;
    paintSoftGlow(p, centre, r * 3.2, look.bodyColour, 90);
    p.setBrush(look.bodyColour);
    p.drawEllipse(centre, r, r);
    if (look.body == SkyLook::Moon) {  // a faint shadow gives the moon its face
      p.setBrush(toColor(kPaperDim, 120));
      p.drawEllipse(centre + QPointF(r * 0.3, -r * 0.15), r * 0.35, r * 0.3);
    }
  }
  if (sky == Sky::Storm && lightning) {
    for (int i = 0; i < 2; ++i)
      paintLightning(p, rng, QPointF(rng.range(0.1, 0.75) * size.width(), 0), size.height() * rng.range(0.35, 0.5), 2.5,
                     toColor(kMist), toColor(kJadeLight, 70));
  }
}

void paintWater(QPainter& p, const SkyLook& look, QSizeF size, Rng& rng, double top) {
  QLinearGradient g(0, top, 0, size.height());
  g.setColorAt(0, mix(look.horizon, look.top, 0.2));
  g.setColorAt(1, mix(look.top, toColor(kInk), 0.35));
  p.fillRect(QRectF(0, top, size.width(), size.height() - top), g);
  // Ripples: short light strokes, denser near the shore.
  for (int i = 0; i < 160; ++i) {
    const double y = top + std::pow(rng.unit(), 1.6) * (size.height() - top);
    const double x = rng.range(-20, size.width());
    const double len = rng.range(20, 120) * (0.4 + (y - top) / (size.height() - top));
    p.setPen(QPen(mix(look.horizon, toColor(kMist), 0.5), rng.range(0.8, 1.8)));
    QColor c = p.pen().color();
    c.setAlpha(rng.between(40, 120));
    p.setPen(QPen(c, p.pen().widthF()));
    p.drawLine(QPointF(x, y), QPointF(x + len, y));
  }
}

void paintSnowfall(QPainter& p, QSizeF size, Rng& rng) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 260; ++i) {
    p.setBrush(QColor(255, 255, 255, rng.between(120, 230)));
    const double r = rng.range(0.8, 2.6);
    p.drawEllipse(QPointF(rng.range(0, size.width()), rng.range(0, size.height())), r, r);
  }
}

// A rock slope rising towards one edge of the picture, a pine on it.
void paintCornerRock(QPainter& p, Rng& rng, QSizeF size, bool right, const QColor& ink) {
  RidgeNoise noise(rng.next());
  const double reach = size.width() * rng.range(0.26, 0.36);
  const double rise = size.height() * rng.range(0.16, 0.26);
  auto height = [&](double x) {
    const double t = std::max(0.0, 1 - x / reach);
    return rise * std::pow(t, 1.4) * (0.8 + 0.4 * noise.at(x * 0.03, 4));
  };
  auto edgeX = [&](double x) { return right ? size.width() - x : x; };
  QPainterPath rock;
  rock.moveTo(edgeX(0), size.height());
  for (double x = 0; x <= reach; x += 4) rock.lineTo(edgeX(x), size.height() - height(x));
  rock.lineTo(edgeX(reach), size.height());
  rock.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(rock);
  const double rootX = reach * (right ? rng.range(0.5, 0.65) : rng.range(0.15, 0.3));
  paintPine(p, rng, QPointF(edgeX(rootX), size.height() - height(rootX) + 6), rng.range(110, 160), ink);
}

double meanLightness(const QImage& image, QRect area) {
  area = area.intersected(image.rect());
  if (area.isEmpty()) return 0;
  double sum = 0;
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2, ++count) sum += qGray(image.pixel(x, y));
  return sum / count;
}

}  // namespace

void paintLightning(QPainter& p, Rng& rng, QPointF start, double length, double width, const QColor& core,
                    const QColor& glow) {
  QPainterPath bolt;
  bolt.moveTo(start);
  QPointF at = start;
  std::vector<QPointF> forks;
  const int segments = 9;
  for (int i = 0; i < segments; ++i) {
    at += QPointF(rng.range(-0.18, 0.18) * length / segments * 2.2, length / segments);
    bolt.lineTo(at);
    if (i > 1 && i < segments - 2 && rng.unit() < 0.3) forks.push_back(at);
  }
  for (const QPointF& fork : forks) {
    QPointF f = fork;
    bolt.moveTo(f);
    const double dir = rng.unit() < 0.5 ? -1 : 1;
    for (int i = 0; i < 3; ++i) {
      f += QPointF(dir * rng.range(10, 30), rng.range(15, 35));
      bolt.lineTo(f);
    }
  }
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(glow, width * 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(bolt);
  p.setPen(QPen(core, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(bolt);
  p.restore();
}

void paintSceneTitle(QImage& image, const SceneStyle& scene) {
  const QString title = QString::fromUtf8(scene.title.data(), static_cast<int>(scene.title.size()));
  const std::vector<QRect> controls = layout::sceneControls(scene.backdrop);
  const std::optional<TitlePlacement> place = placeTitle(title, controls);
  if (!place) return;
  const double scale = static_cast<double>(image.width()) / kBackdropWidth;
  // Light lettering on a dark ground, ink on a light one, judged where it lands.
  const bool dark =
      meanLightness(image, QRectF(place->box.topLeft() * scale, place->box.size() * scale).toRect()) < 120;
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  // A feathered wash under the lettering, so it reads over rocks and pines.
  const QRectF wash = place->box.adjusted(-place->pixelSize * 0.5, -place->pixelSize * 0.4, place->pixelSize * 0.5,
                                          place->pixelSize * 0.4);
  p.save();
  p.translate(wash.center());
  p.scale(wash.width() / 2, wash.height() / 2);
  QRadialGradient glow(QPointF(0, 0), 1);
  const QColor ground = dark ? toColor(kInk) : toColor(kPaper);
  glow.setColorAt(0, QColor(ground.red(), ground.green(), ground.blue(), 150));
  glow.setColorAt(0.6, QColor(ground.red(), ground.green(), ground.blue(), 110));
  glow.setColorAt(1, QColor(ground.red(), ground.green(), ground.blue(), 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(0, 0), 1, 1);
  p.restore();
  paintTitle(p, title, place->start, place->vertical, place->pixelSize, dark ? toColor(kPaper) : toColor(kInk),
             dark ? toColor(kInk, 110) : toColor(kPaperDim, 160));
}

QImage paintLandscape(const SceneStyle& scene, LandscapeOptions options) {
  const QSizeF size(kBackdropWidth, kBackdropHeight);
  QImage image(kBackdropWidth * options.scale, kBackdropHeight * options.scale, QImage::Format_RGB32);
  Rng rng(seedFromName(scene.backdrop));
  const SkyLook look = skyLook(scene.sky);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(options.scale, options.scale);
    if (scene.motif == Motif::Map) {
      paintWorldMap(p, size, rng);
    } else {
      paintSky(p, look, scene.sky, size, rng, options.lightning);
      const QColor tint = toColor(scene.tint);
      const QColor farInk = mix(mix(look.horizon, tint, 0.35), toColor(kInkMist), 0.35);
      const QColor nearInk = mix(toColor(kInk), tint, 0.22);
      constexpr RidgeShape kRanges[] = {{0.50, 0.30, 0.7, 3}, {0.60, 0.27, 0.6, 3}, {0.70, 0.22, 0.5, 2}};
      for (int i = 0; i < 3; ++i) {
        RidgeShape shape = kRanges[i];
        shape.baseY *= size.height();
        shape.amplitude *= size.height() * rng.range(0.8, 1.15);
        const QPainterPath ridge = ridgePath(rng, size.width(), size.height(), shape);
        const QColor ink = mix(farInk, nearInk, 0.15 + 0.35 * i);
        QLinearGradient fill(0, shape.baseY - shape.amplitude, 0, shape.baseY + 60);
        fill.setColorAt(0, ink);
        fill.setColorAt(1, mix(ink, look.horizon, 0.75));
        p.setPen(QPen(mix(ink, toColor(kInk), 0.35), 1.4));
        p.setBrush(fill);
        p.drawPath(ridge);
        paintMist(p, shape.baseY + 20, 110, size.width(), look.mist);
      }
      const double ground = size.height() * 0.76;
      if (scene.water) paintWater(p, look, size, rng, ground + 12);
      MotifStage stage{scene.motif, scene.sky, size, ground, nearInk, toColor(scene.tint), look.horizon, look.dark};
      paintMotif(p, stage, rng);
      // Dark rocks in the corners frame the view and keep the motif free.
      const QColor rockInk = mix(toColor(kInk), tint, 0.12);
      paintCornerRock(p, rng, size, false, rockInk);
      paintCornerRock(p, rng, size, true, rockInk);
      if (scene.sky == Sky::Snow) paintSnowfall(p, size, rng);
    }
  }
  if (options.title) paintSceneTitle(image, scene);
  if (options.grain) addPaperGrain(image, seedFromName(scene.backdrop) ^ 0x5eed, 3);
  return image;
}

}  // namespace qinglan::resources
