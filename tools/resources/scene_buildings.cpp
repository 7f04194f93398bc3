// Buildings of the backdrops: pavilions, halls, walls, towers, tombs.
#include <QRadialGradient>
#include <cmath>

#include "resources/ink_brush.h"
#include "resources/scene_motifs.h"

namespace qinglan::resources {
namespace {

using namespace palette;

// A curved roof with upturned eaves, centred on x, its eave line at y.
void paintRoof(QPainter& p, double x, double y, double width, double height, const QColor& ink) {
  QPainterPath roof;
  const double half = width / 2;
  roof.moveTo(x - half * 1.12, y - height * 0.25);
  roof.quadTo(x - half * 0.8, y + height * 0.05, x - half * 0.55, y - height * 0.2);
  roof.quadTo(x - half * 0.35, y - height * 0.7, x - half * 0.25, y - height);
  roof.lineTo(x + half * 0.25, y - height);
  roof.quadTo(x + half * 0.35, y - height * 0.7, x + half * 0.55, y - height * 0.2);
  roof.quadTo(x + half * 0.8, y + height * 0.05, x + half * 1.12, y - height * 0.25);
  roof.quadTo(x + half * 0.6, y - height * 0.05, x, y - height * 0.08);
  roof.quadTo(x - half * 0.6, y - height * 0.05, x - half * 1.12, y - height * 0.25);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(roof);
}

void paintLantern(QPainter& p, QPointF at, double r, bool lit) {
  if (lit) paintSoftGlow(p, at, r * 4, toColor(kGold), 120);
  p.setPen(QPen(toColor(kInk), 1));
  p.drawLine(at - QPointF(0, r * 1.8), at - QPointF(0, r));
  p.setPen(Qt::NoPen);
  p.setBrush(lit ? mix(toColor(kCinnabar), toColor(kGold), 0.35) : toColor(kCinnabar));
  p.drawEllipse(at, r * 0.8, r);
  p.setBrush(toColor(kGold));
  p.drawRect(QRectF(at.x() - r * 0.15, at.y() + r * 0.9, r * 0.3, r * 0.7));
}

}  // namespace

void paintPavilion(QPainter& p, QPointF base, double width, const QColor& ink, const QColor& accent, bool lit) {
  p.save();
  const double w = width;
  // The outcrop it stands on.
  QPainterPath rock;
  rock.moveTo(base.x() - w * 0.75, base.y() + w * 0.5);
  rock.quadTo(base.x() - w * 0.7, base.y() + w * 0.05, base.x() - w * 0.55, base.y());
  rock.lineTo(base.x() + w * 0.55, base.y());
  rock.quadTo(base.x() + w * 0.75, base.y() + w * 0.1, base.x() + w * 0.6, base.y() + w * 0.6);
  rock.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(mix(ink, accent, 0.15));
  p.drawPath(rock);
  // Platform, pillars, lit room, two eaves.
  p.setBrush(ink);
  p.drawRect(QRectF(base.x() - w * 0.5, base.y() - w * 0.06, w, w * 0.06));
  const double pillarTop = base.y() - w * 0.42;
  if (lit) {
    p.setBrush(toColor(kGold, 170));
    p.drawRect(QRectF(base.x() - w * 0.36, pillarTop, w * 0.72, w * 0.36));
  } else {
    p.setBrush(mix(accent, toColor(kPaper), 0.5));
    p.drawRect(QRectF(base.x() - w * 0.36, pillarTop + w * 0.05, w * 0.72, w * 0.05));
  }
  p.setBrush(ink);
  for (double f : {-0.38, -0.13, 0.13, 0.38})
    p.drawRect(QRectF(base.x() + f * w - w * 0.02, pillarTop, w * 0.04, w * 0.36));
  p.setBrush(toColor(kCinnabar, 200));
  p.drawRect(QRectF(base.x() - w * 0.42, pillarTop, w * 0.84, w * 0.03));
  paintRoof(p, base.x(), pillarTop, w * 1.05, w * 0.22, ink);
  p.setBrush(ink);
  p.drawRect(QRectF(base.x() - w * 0.2, pillarTop - w * 0.3, w * 0.4, w * 0.1));
  paintRoof(p, base.x(), pillarTop - w * 0.2, w * 0.65, w * 0.18, ink);
  p.restore();
}

void paintHall(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double cx = stage.size.width() * rng.range(0.38, 0.48);
  const double y = stage.groundY;
  // Stairs up to a broad terrace, the main hall, two side pavilions.
  p.setPen(Qt::NoPen);
  p.setBrush(mix(stage.ink, stage.horizon, 0.2));
  QPainterPath terrace;
  terrace.moveTo(cx - 300, y + 40);
  terrace.lineTo(cx - 260, y);
  terrace.lineTo(cx + 260, y);
  terrace.lineTo(cx + 300, y + 40);
  terrace.closeSubpath();
  p.drawPath(terrace);
  p.setBrush(mix(stage.horizon, toColor(kPaper), 0.4));
  for (int i = 0; i < 5; ++i) p.drawRect(QRectF(cx - 40 + i * 2, y + 8 * i, 80 - i * 4, 3));
  paintPavilion(p, QPointF(cx - 210, y), 110, stage.ink, stage.accent, stage.dark);
  paintPavilion(p, QPointF(cx + 210, y), 110, stage.ink, stage.accent, stage.dark);
  p.setPen(Qt::NoPen);
  p.setBrush(stage.ink);
  p.drawRect(QRectF(cx - 150, y - 20, 300, 20));
  p.setBrush(mix(toColor(kCinnabar), stage.ink, 0.3));
  p.drawRect(QRectF(cx - 120, y - 110, 240, 90));
  p.setBrush(stage.dark ? toColor(kGold, 200) : toColor(kInk, 200));
  for (int i = 0; i < 5; ++i) p.drawRect(QRectF(cx - 105 + i * 45, y - 95, 30, 60));
  paintRoof(p, cx, y - 110, 330, 55, stage.ink);
  p.setBrush(stage.ink);
  p.drawRect(QRectF(cx - 80, y - 175, 160, 30));
  paintRoof(p, cx, y - 150, 220, 50, stage.ink);
  // A plaque under the upper eave.
  p.setBrush(toColor(kGold));
  p.drawRect(QRectF(cx - 22, y - 172, 44, 18));
}

void paintCityWall(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double y = stage.groundY + 10;
  const double w = stage.size.width();
  const QColor stone = mix(stage.ink, stage.horizon, 0.35);
  p.setPen(Qt::NoPen);
  p.setBrush(stone);
  p.drawRect(QRectF(0, y - 70, w, 80));
  p.setBrush(mix(stone, stage.ink, 0.5));
  for (double x = 0; x < w; x += 28) p.drawRect(QRectF(x, y - 84, 16, 14));
  // Courses of stone.
  p.setPen(QPen(mix(stone, stage.ink, 0.4), 1));
  for (double ly = y - 55; ly < y; ly += 15) p.drawLine(QPointF(0, ly), QPointF(w, ly));
  const double gate = w * rng.range(0.38, 0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kInk));
  QPainterPath arch;
  arch.moveTo(gate - 34, y + 10);
  arch.lineTo(gate - 34, y - 30);
  arch.arcTo(QRectF(gate - 34, y - 64, 68, 68), 180, -180);
  arch.lineTo(gate + 34, y + 10);
  arch.closeSubpath();
  p.drawPath(arch);
  paintPavilion(p, QPointF(gate, y - 84), 170, stage.ink, stage.accent, stage.dark);
  // Banners along the wall.
  for (int i = 0; i < 4; ++i) {
    const double x = gate + (i < 2 ? -1 : 1) * (170 + 120 * (i % 2));
    p.setPen(QPen(toColor(kInk), 2));
    p.drawLine(QPointF(x, y - 84), QPointF(x, y - 150));
    p.setPen(Qt::NoPen);
    p.setBrush(toColor(kCinnabar, 220));
    QPainterPath flag;
    flag.moveTo(x, y - 150);
    flag.quadTo(x + 20, y - 146, x + 34, y - 140);
    flag.lineTo(x + 30, y - 124);
    flag.quadTo(x + 16, y - 128, x, y - 126);
    flag.closeSubpath();
    p.drawPath(flag);
  }
}

void paintShop(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double y = stage.groundY;
  double x = stage.size.width() * 0.18;
  for (int i = 0; i < 3; ++i) {
    const double w = rng.range(150, 200);
    const double h = rng.range(90, 130);
    p.setPen(Qt::NoPen);
    p.setBrush(mix(stage.ink, toColor(kPaper), 0.15));
    p.drawRect(QRectF(x - w / 2, y - h, w, h));
    p.setBrush(stage.dark ? toColor(kGold, 190) : mix(toColor(kPaper), stage.accent, 0.2));
    p.drawRect(QRectF(x - w * 0.35, y - h * 0.75, w * 0.7, h * 0.45));
    paintRoof(p, x, y - h, w * 1.1, 40, stage.ink);
    // The shop sign: a hanging banner in the scene's colour.
    p.setBrush(mix(stage.accent, toColor(kCinnabar), 0.4));
    p.drawRect(QRectF(x + w * 0.3, y - h + 5, 18, 60));
    p.setPen(QPen(toColor(kPaper), 2));
    for (int k = 0; k < 3; ++k)
      p.drawLine(QPointF(x + w * 0.3 + 5, y - h + 15 + k * 15), QPointF(x + w * 0.3 + 13, y - h + 18 + k * 15));
    paintLantern(p, QPointF(x - w * 0.42, y - h + 25), 10, true);
    x += w + rng.range(40, 90);
  }
  // Coins of the merchant scattered on the road.
  p.setPen(QPen(mix(toColor(kGold), toColor(kInk), 0.3), 1.5));
  for (int i = 0; i < 9; ++i) {
    const QPointF c(rng.range(0.15, 0.85) * stage.size.width(), y + rng.range(18, 60));
    p.setBrush(toColor(kGold));
    p.drawEllipse(c, 9, 5);
    p.setBrush(toColor(kInk));
    p.drawRect(QRectF(c.x() - 2, c.y() - 1.5, 4, 3));
  }
}

void paintTower(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double cx = stage.size.width() * rng.range(0.36, 0.46);
  double y = stage.groundY + 10;
  double w = 150;
  p.setPen(Qt::NoPen);
  if (stage.dark) paintSoftGlow(p, QPointF(cx, y - 220), 260, stage.accent, 110);
  for (int tier = 0; tier < 7; ++tier) {
    const double h = 56 - tier * 3;
    p.setBrush(stage.ink);
    p.drawRect(QRectF(cx - w * 0.36, y - h, w * 0.72, h));
    p.setBrush(stage.dark ? toColor(kGold, 210) : mix(stage.accent, toColor(kPaper), 0.4));
    p.drawRect(QRectF(cx - w * 0.08, y - h * 0.8, w * 0.16, h * 0.5));
    paintRoof(p, cx, y - h, w, 26, stage.ink);
    y -= h + 4;
    w *= 0.88;
  }
  p.setPen(QPen(stage.ink, 4));
  p.drawLine(QPointF(cx, y), QPointF(cx, y - 60));
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kGold));
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(cx, y - 15 - i * 15), 7 - i, 4);
}

void paintTomb(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double cx = stage.size.width() * 0.42;
  const double y = stage.groundY + 20;
  p.setPen(Qt::NoPen);
  p.setBrush(mix(stage.ink, toColor(kInkMist), 0.3));
  p.drawEllipse(QPointF(cx, y), 260, 130);  // the burial mound
  p.setBrush(mix(stage.ink, toColor(kPaperDim), 0.25));
  p.drawRect(QRectF(cx - 70, y - 120, 140, 120));
  p.setBrush(toColor(kInk));
  QPainterPath door;
  door.moveTo(cx - 40, y);
  door.lineTo(cx - 40, y - 60);
  door.arcTo(QRectF(cx - 40, y - 100, 80, 80), 180, -180);
  door.lineTo(cx + 40, y);
  door.closeSubpath();
  p.drawPath(door);
  paintRoof(p, cx, y - 120, 190, 30, stage.ink);
  // Steles of weathered stone: lit on one side, a carved inscription, a
  // cap, moss at the foot and a shadow on the ground.
  const QColor stone = mix(stage.ink, toColor(kPaperDim), 0.4);
  for (int i = 0; i < 4; ++i) {
    const double x = cx + (i < 2 ? -1 : 1) * (130 + 60 * (i % 2)) + rng.range(-10, 10);
    const double h = rng.range(52, 66);
    const double tilt = rng.range(-5, 5);
    p.save();
    p.translate(x, y);
    p.rotate(tilt);
    p.setPen(Qt::NoPen);
    p.setBrush(toColor(kInk, 110));
    p.drawEllipse(QPointF(6, 0), 22, 5);
    QLinearGradient face(-13, 0, 13, 0);
    face.setColorAt(0, stone.lighter(135));
    face.setColorAt(0.55, stone);
    face.setColorAt(1, mix(stone, toColor(kInk), 0.55));
    p.setPen(QPen(toColor(kInk), 1.5));
    p.setBrush(face);
    QPainterPath slab;
    slab.moveTo(-13, 0);
    slab.lineTo(-13, -h + 10);
    slab.quadTo(-13, -h, 0, -h - 2);
    slab.quadTo(13, -h, 13, -h + 10);
    slab.lineTo(13, 0);
    slab.closeSubpath();
    p.drawPath(slab);
    p.setPen(QPen(mix(stone, toColor(kInk), 0.6), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (double ly = -h + 14; ly < -10; ly += 7 + rng.range(0, 3)) p.drawLine(QPointF(0, ly), QPointF(0, ly + 4));
    p.setPen(QPen(stone.lighter(150), 1));
    p.drawLine(QPointF(-10, -h + 8), QPointF(-10, -4));
    p.setPen(Qt::NoPen);
    p.setBrush(mix(toColor(kJadeDeep), stage.ink, 0.35));
    for (int k = 0; k < 5; ++k)
      p.drawEllipse(QPointF(rng.range(-14, 14), rng.range(-4, 0)), rng.range(3, 6), rng.range(2, 3));
    p.restore();
  }
  p.setPen(QPen(stage.ink, 5, Qt::SolidLine, Qt::RoundCap));
  QPointF at(cx + 330, y + 20);
  for (int i = 0; i < 6; ++i) {
    const QPointF next = at + QPointF(rng.range(-30, 30), -rng.range(35, 55));
    p.drawLine(at, next);
    p.setPen(QPen(stage.ink, std::max(1.0, 5.0 - i * 0.7), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(next, next + QPointF(rng.range(-60, 60), -rng.range(5, 30)));
    at = next;
  }
  // Will-o'-the-wisps.
  for (int i = 0; i < 7; ++i)
    paintSoftGlow(p, QPointF(cx + rng.range(-300, 300), y - rng.range(40, 220)), 16, toColor(kJadeLight), 200);
}

void paintArena(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double cx = stage.size.width() * 0.45;
  const double y = stage.groundY + 30;
  p.setPen(Qt::NoPen);
  // A raised square stage seen from the front.
  QPainterPath top;
  top.moveTo(cx - 220, y - 40);
  top.lineTo(cx + 220, y - 40);
  top.lineTo(cx + 300, y + 10);
  top.lineTo(cx - 300, y + 10);
  top.closeSubpath();
  p.setBrush(mix(toColor(kPaperDim), stage.ink, 0.35));
  p.drawPath(top);
  p.setBrush(stage.ink);
  p.drawRect(QRectF(cx - 300, y + 10, 600, 40));
  p.setBrush(mix(toColor(kCinnabar), stage.accent, 0.3));
  QPainterPath carpet;
  carpet.moveTo(cx - 50, y - 40);
  carpet.lineTo(cx + 50, y - 40);
  carpet.lineTo(cx + 70, y + 10);
  carpet.lineTo(cx - 70, y + 10);
  carpet.closeSubpath();
  p.drawPath(carpet);
  for (double x : {cx - 250.0, cx + 250.0, cx - 190.0, cx + 190.0}) {
    const bool front = std::abs(x - cx) > 200;
    const double base = front ? y + 10 : y - 40;
    const double h = front ? 170 : 140;
    p.setBrush(stage.ink);
    p.drawRect(QRectF(x - 6, base - h, 12, h));
    p.setBrush(toColor(kCinnabar, 230));
    QPainterPath flag;
    flag.moveTo(x + 6, base - h);
    flag.quadTo(x + 30 + rng.range(-5, 5), base - h + 10, x + 46, base - h + 6);
    flag.lineTo(x + 40, base - h + 40);
    flag.quadTo(x + 24, base - h + 44, x + 6, base - h + 36);
    flag.closeSubpath();
    p.drawPath(flag);
  }
}

void paintFurnace(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double cx = stage.size.width() * 0.42;
  const double y = stage.groundY + 20;
  const QColor fire = mix(toColor(kCinnabar), toColor(kGold), 0.5);
  paintSoftGlow(p, QPointF(cx, y - 90), 300, fire, 150);
  // A bronze ding: a shadow, three curved legs, the round belly with cast
  // bands, ears with holes, the lid with its knob, and the fire's light on it.
  const QColor bronze = mix(mix(stage.ink, stage.accent, 0.5), toColor(kGold), 0.25);
  const QColor patina = mix(bronze, toColor(kJade), 0.35);
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kInk, 120));
  p.drawEllipse(QPointF(cx, y + 2), 170, 14);
  for (double f : {-0.62, 0.0, 0.62}) {
    QPainterPath leg;
    leg.moveTo(cx + f * 100 - 14, y - 50);
    leg.quadTo(cx + f * 100 - 18 + f * 12, y - 20, cx + f * 100 - 10 + f * 20, y + (f == 0.0 ? 6 : 0));
    leg.lineTo(cx + f * 100 + 12 + f * 20, y + (f == 0.0 ? 6 : 0));
    leg.quadTo(cx + f * 100 + 12 + f * 12, y - 20, cx + f * 100 + 14, y - 50);
    leg.closeSubpath();
    QLinearGradient legShade(cx + f * 100 - 16, 0, cx + f * 100 + 16, 0);
    legShade.setColorAt(0, stage.ink);
    legShade.setColorAt(0.4, bronze);
    legShade.setColorAt(1, stage.ink);
    p.setBrush(legShade);
    p.drawPath(leg);
  }
  QRadialGradient belly(QPointF(cx - 40, y - 140), 190);
  belly.setColorAt(0, bronze.lighter(150));
  belly.setColorAt(0.45, bronze);
  belly.setColorAt(0.8, mix(bronze, stage.ink, 0.55));
  belly.setColorAt(1, stage.ink);
  p.setPen(QPen(toColor(kInk), 2.5));
  p.setBrush(belly);
  p.drawEllipse(QRectF(cx - 130, y - 190, 260, 170));
  // Fire light from below on the belly.
  QLinearGradient underLight(0, y - 20, 0, y - 90);
  underLight.setColorAt(0, QColor(fire.red(), fire.green(), fire.blue(), 150));
  underLight.setColorAt(1, QColor(fire.red(), fire.green(), fire.blue(), 0));
  p.setPen(Qt::NoPen);
  p.setBrush(underLight);
  p.drawChord(QRectF(cx - 130, y - 190, 260, 170), 200 * 16, 140 * 16);
  // A cast band of cloud scrolls round the shoulder, patina in its grooves.
  p.setPen(QPen(patina, 3));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(cx - 124, y - 172, 248, 60), 200 * 16, 140 * 16);
  p.drawArc(QRectF(cx - 118, y - 150, 236, 60), 200 * 16, 140 * 16);
  p.setPen(QPen(mix(toColor(kGold), bronze, 0.3), 2));
  for (int i = 0; i < 7; ++i) {
    const double x = cx - 90 + i * 30;
    p.drawArc(QRectF(x - 9, y - 146, 18, 16), 0, 270 * 16);
  }
  // Three glowing vents on the belly, the fire seen through them.
  for (int i = 0; i < 3; ++i) {
    const QPointF vent(cx - 60 + i * 60, y - 96);
    paintSoftGlow(p, vent, 30, fire, 160);
    p.setPen(QPen(toColor(kInk), 2));
    p.setBrush(mix(fire, toColor(kPaper), 0.35));
    p.drawEllipse(vent, 14, 14);
    p.setPen(QPen(toColor(kInk, 160), 1.5));
    p.drawLine(vent - QPointF(10, 0), vent + QPointF(10, 0));
    p.drawLine(vent - QPointF(0, 10), vent + QPointF(0, 10));
  }
  // The rim, two ears, the lid and its knob.
  QLinearGradient rimShade(cx - 140, 0, cx + 140, 0);
  rimShade.setColorAt(0, stage.ink);
  rimShade.setColorAt(0.35, bronze.lighter(130));
  rimShade.setColorAt(1, stage.ink);
  p.setPen(QPen(toColor(kInk), 2));
  p.setBrush(rimShade);
  p.drawRoundedRect(QRectF(cx - 140, y - 198, 280, 24), 6, 6);
  for (double side : {-1.0, 1.0}) {
    QPainterPath ear;
    ear.addRoundedRect(QRectF(cx + side * 112 - 16, y - 252, 32, 60), 8, 8);
    ear.addRoundedRect(QRectF(cx + side * 112 - 7, y - 242, 14, 34), 5, 5);
    ear.setFillRule(Qt::OddEvenFill);
    p.drawPath(ear);
  }
  QPainterPath lid;
  lid.moveTo(cx - 100, y - 198);
  lid.quadTo(cx, y - 262, cx + 100, y - 198);
  lid.closeSubpath();
  p.drawPath(lid);
  p.setBrush(mix(toColor(kGold), bronze, 0.2));
  p.drawEllipse(QPointF(cx, y - 238), 14, 11);
  p.setPen(QPen(bronze.lighter(170), 2, Qt::SolidLine, Qt::RoundCap));  // a highlight along the lid
  p.setBrush(Qt::NoBrush);
  QPainterPath shine;
  shine.moveTo(cx - 70, y - 210);
  shine.quadTo(cx - 30, y - 236, cx + 10, y - 240);
  p.drawPath(shine);
  p.setPen(Qt::NoPen);
  // Flames under the belly and smoke rising.
  for (int i = 0; i < 9; ++i) {
    const double x = cx + rng.range(-110, 110);
    QPainterPath flame;
    flame.moveTo(x - 14, y);
    flame.quadTo(x - 10, y - 30, x + rng.range(-6, 6), y - rng.range(40, 70));
    flame.quadTo(x + 10, y - 30, x + 14, y);
    flame.closeSubpath();
    p.setBrush(QColor(fire.red(), fire.green(), fire.blue(), 200));
    p.drawPath(flame);
  }
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 3; ++i) {
    QPainterPath smoke;
    QPointF at(cx - 40 + i * 40, y - 200);
    smoke.moveTo(at);
    for (int k = 0; k < 4; ++k) {
      const QPointF next = at + QPointF(rng.range(-30, 30), -60);
      smoke.quadTo(at + QPointF((k % 2 ? 40 : -40), -30), next);
      at = next;
    }
    p.setPen(QPen(toColor(kMist, 110), 10 - i * 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(smoke);
  }
}

void paintLanterns(QPainter& p, const MotifStage& stage, Rng& rng) {
  paintPavilion(p, QPointF(stage.size.width() * 0.3, stage.groundY), 180, stage.ink, stage.accent, true);
  // A string of lanterns across the view, sky lanterns rising.
  QPainterPath rope;
  const double w = stage.size.width();
  rope.moveTo(0, stage.groundY - 260);
  rope.quadTo(w * 0.5, stage.groundY - 150, w, stage.groundY - 280);
  p.setPen(QPen(toColor(kInk, 200), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(rope);
  for (int i = 1; i < 10; ++i) paintLantern(p, rope.pointAtPercent(i / 10.0) + QPointF(0, 22), 12, true);
  for (int i = 0; i < 14; ++i) {
    const QPointF at(rng.range(0.05, 0.85) * w, rng.range(0.08, 0.5) * stage.size.height());
    const double r = rng.range(4, 9);
    paintSoftGlow(p, at, r * 4, toColor(kGold), 150);
    p.setBrush(mix(toColor(kGold), toColor(kCinnabar), 0.4));
    p.drawRoundedRect(QRectF(at.x() - r * 0.7, at.y() - r, r * 1.4, r * 2), r * 0.4, r * 0.4);
  }
}

}  // namespace qinglan::resources
