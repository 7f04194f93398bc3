#include "resources/tribulation.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "resources/ink_brush.h"
#include "resources/ink_landscape.h"

namespace qinglan::resources {
namespace {

using namespace palette;

const QPointF kEye(kBackdropWidth * 0.45, kBackdropHeight * 0.1);
const QPointF kSummit(kBackdropWidth * 0.45, kBackdropHeight * 0.36);

// Four arms of storm cloud, so a quarter turn over the loop joins up.
void paintVortex(QPainter& p, double turn) {
  p.save();
  p.translate(kEye);
  p.scale(1.7, 0.42);
  p.rotate(turn * 180 / std::numbers::pi);
  p.setBrush(Qt::NoBrush);
  struct Stroke {
    double width;
    QColor colour;
  };
  const Stroke strokes[] = {{90, toColor(kInk, 90)}, {46, toColor(kInkMist, 110)}, {14, toColor(kMist, 90)}};
  for (int arm = 0; arm < 4; ++arm) {
    QPainterPath spiral;
    for (int k = 0; k <= 60; ++k) {
      const double a = arm * std::numbers::pi / 2 + k * 0.05;
      const double r = 30 + k * 7.0;
      const QPointF at(std::cos(a) * r, std::sin(a) * r);
      if (k == 0)
        spiral.moveTo(at);
      else
        spiral.lineTo(at);
    }
    for (const Stroke& stroke : strokes) {
      p.setPen(QPen(stroke.colour, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(spiral);
    }
  }
  p.restore();
  QRadialGradient eye(kEye, 70);
  eye.setColorAt(0, toColor(kJadeLight, 220));
  eye.setColorAt(1, toColor(kJadeLight, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(eye);
  p.drawEllipse(kEye, 70, 34);
}

// The lone peak the tribulation falls on, over the distant ranges.
void paintPeak(QPainter& p) {
  const double foot = kBackdropHeight * 0.8;
  QPainterPath peak;
  peak.moveTo(kSummit.x() - 330, foot);
  peak.cubicTo(kSummit.x() - 160, foot - 60, kSummit.x() - 60, kSummit.y() + 120, kSummit.x() - 8, kSummit.y());
  peak.lineTo(kSummit.x() + 10, kSummit.y() + 4);
  peak.cubicTo(kSummit.x() + 70, kSummit.y() + 140, kSummit.x() + 170, foot - 50, kSummit.x() + 340, foot);
  peak.closeSubpath();
  QLinearGradient ink(0, kSummit.y(), 0, foot);
  ink.setColorAt(0, toColor(kInk));
  ink.setColorAt(1, toColor(kInkSoft, 200));
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(peak);
  paintMist(p, foot - 20, 120, kBackdropWidth, toColor(kInkMist, 200));
}

void paintStrike(QPainter& p, std::uint64_t seed, int flash) {
  QLinearGradient light(0, 0, 0, kBackdropHeight * 0.7);
  light.setColorAt(0, toColor(kMist, flash));
  light.setColorAt(1, toColor(kMist, 0));
  p.fillRect(QRectF(0, 0, kBackdropWidth, kBackdropHeight * 0.7), light);
  Rng rng(seed);
  paintLightning(p, rng, kEye, kSummit.y() - kEye.y(), 3.5, toColor(kMist), toColor(kJadeLight, 90));
}

}  // namespace

std::vector<GifFrame> tribulationFrames() {
  const SceneStyle& scene = tribulationScene();
  QImage base = paintLandscape(scene, {.title = false, .lightning = false, .grain = false});
  {
    QPainter p(&base);
    p.setRenderHint(QPainter::Antialiasing);
    paintPeak(p);
  }
  std::vector<GifFrame> frames;
  for (int k = 0; k < kTribulationFrames; ++k) {
    QImage frame = base;
    {
      QPainter p(&frame);
      p.setRenderHint(QPainter::Antialiasing);
      const double phase = static_cast<double>(k) / kTribulationFrames;
      paintVortex(p, phase * std::numbers::pi / 2);
      const double pulse = 0.5 + 0.5 * std::sin(phase * 2 * std::numbers::pi);
      paintSoftGlow(p, kSummit, 70 + 30 * pulse, toColor(kGold), static_cast<int>(120 + 100 * pulse));
      if (k == 4) paintStrike(p, 1, 70);
      if (k == 5) paintStrike(p, 1, 25);
      if (k == 11) paintStrike(p, 2, 80);
      if (k == 12) paintStrike(p, 3, 30);
    }
    paintSceneTitle(frame, scene);
    frames.push_back({frame, k == 4 || k == 11 ? 6 : 10});
  }
  return frames;
}

}  // namespace qinglan::resources
