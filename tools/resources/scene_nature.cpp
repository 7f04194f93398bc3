// Trees, water, stones and creatures of the backdrops.
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "resources/ink_brush.h"
#include "resources/scene_motifs.h"

namespace qinglan::resources {
namespace {

using namespace palette;

QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// A cliff rising from the ground, its face lit on one side.
QPainterPath cliff(Rng& rng, double x, double ground, double width, double height) {
  QPainterPath path;
  path.moveTo(x - width / 2, ground + 40);
  double y = ground;
  for (int i = 0; i <= 6; ++i) {
    const double t = i / 6.0;
    y = ground - height * std::sin(t * std::numbers::pi) * rng.range(0.85, 1.05) -
        (t > 0.3 && t < 0.7 ? height * 0.1 : 0);
    path.lineTo(x - width / 2 + width * t, y);
  }
  path.lineTo(x + width / 2, ground + 40);
  path.closeSubpath();
  return path;
}

// Mist over the foot of a cliff, so it rises out of the clouds.
void footMist(QPainter& p, const MotifStage& stage) {
  paintMist(p, stage.groundY + 30, 90, stage.size.width(), withAlpha(stage.horizon, 230));
}

}  // namespace

void paintPineGrove(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double w = stage.size.width();
  const QPainterPath rock = cliff(rng, w * 0.45, stage.groundY, 380, 190);
  p.setPen(Qt::NoPen);
  p.setBrush(mix(stage.ink, stage.horizon, 0.15));
  p.drawPath(rock);
  for (int i = 0; i < 7; ++i) {
    const double x = w * 0.45 + rng.range(-160, 160);
    const double top = stage.groundY - 190 * std::sin((x - w * 0.45 + 190) / 380 * std::numbers::pi) * 0.85;
    paintPine(p, rng, QPointF(x, top + 10), rng.range(90, 170), stage.ink);
  }
  footMist(p, stage);
}

void paintWaterfall(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double x = stage.size.width() * 0.42;
  const double top = stage.groundY - 330;
  p.setPen(Qt::NoPen);
  p.setBrush(mix(stage.ink, stage.horizon, 0.1));
  p.drawPath(cliff(rng, x - 120, stage.groundY, 260, 360));
  p.drawPath(cliff(rng, x + 120, stage.groundY, 260, 330));
  QLinearGradient fall(0, top, 0, stage.groundY);
  fall.setColorAt(0, withAlpha(toColor(kMist), 240));
  fall.setColorAt(1, withAlpha(toColor(kPaper), 200));
  p.setBrush(fall);
  p.drawRect(QRectF(x - 26, top, 52, stage.groundY - top));
  p.setPen(QPen(withAlpha(toColor(kInkMist), 90), 1.2));
  for (int i = 0; i < 14; ++i) {
    const double lx = x - 22 + rng.range(0, 44);
    p.drawLine(QPointF(lx, top + rng.range(0, 80)), QPointF(lx, stage.groundY - rng.range(0, 60)));
  }
  paintSoftGlow(p, QPointF(x, stage.groundY), 120, toColor(kMist), 220);
  paintPine(p, rng, QPointF(x - 150, top + 70), 120, stage.ink);
  paintPine(p, rng, QPointF(x + 170, top + 110), 100, stage.ink);
  footMist(p, stage);
}

void paintBoat(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double y = stage.groundY + 90;
  const double x = stage.size.width() * rng.range(0.35, 0.5);
  // Reeds along the shore.
  p.setPen(QPen(stage.ink, 1.6, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 40; ++i) {
    const double rx = stage.size.width() * rng.range(0.55, 0.85);
    const double ry = stage.groundY + rng.range(30, 140);
    p.drawLine(QPointF(rx, ry), QPointF(rx + rng.range(-12, 12), ry - rng.range(30, 80)));
  }
  // A small boat with a fisherman under a bamboo hat.
  p.setPen(Qt::NoPen);
  p.setBrush(stage.ink);
  QPainterPath hull;
  hull.moveTo(x - 90, y - 10);
  hull.quadTo(x, y + 18, x + 90, y - 14);
  hull.quadTo(x, y + 2, x - 90, y - 10);
  p.drawPath(hull);
  p.drawRect(QRectF(x - 6, y - 50, 12, 42));
  QPainterPath hat;
  hat.moveTo(x - 26, y - 48);
  hat.lineTo(x, y - 70);
  hat.lineTo(x + 26, y - 48);
  hat.closeSubpath();
  p.drawPath(hat);
  p.setPen(QPen(stage.ink, 1.5));
  p.drawLine(QPointF(x + 8, y - 40), QPointF(x + 130, y - 110));
  p.setPen(QPen(withAlpha(stage.ink, 120), 0.8));
  p.drawLine(QPointF(x + 130, y - 110), QPointF(x + 140, y + 10));
  if (stage.sky == Sky::Storm) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i)
      paintSoftGlow(p, QPointF(rng.range(0.1, 0.9) * stage.size.width(), stage.groundY + rng.range(20, 150)), 40,
                    toColor(kJadeLight), 120);
  }
  if (stage.sky == Sky::Snow) {
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(toColor(kMist), 160));
    for (int i = 0; i < 6; ++i)
      p.drawEllipse(QPointF(rng.range(0.05, 0.95) * stage.size.width(), stage.groundY + rng.range(40, 160)),
                    rng.range(40, 90), rng.range(6, 12));
  }
}

void paintIslands(QPainter& p, const MotifStage& stage, Rng& rng) {
  for (int i = 0; i < 4; ++i) {
    const double x = stage.size.width() * (0.15 + 0.22 * i + rng.range(-0.04, 0.04));
    const double h = rng.range(80, 200);
    const double w = rng.range(140, 230);
    p.setPen(Qt::NoPen);
    p.setBrush(mix(stage.ink, stage.horizon, 0.1 + 0.1 * (i % 2)));
    p.drawPath(cliff(rng, x, stage.groundY + 40, w, h));
    paintPine(p, rng, QPointF(x + rng.range(-20, 20), stage.groundY + 40 - h * 0.9), rng.range(50, 80), stage.ink);
  }
  // Birds in a loose line.
  p.setPen(QPen(stage.ink, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 9; ++i) {
    const QPointF at(stage.size.width() * 0.2 + i * 35 + rng.range(-8, 8),
                     stage.size.height() * 0.22 + i * 9 + rng.range(-6, 6));
    QPainterPath bird;
    bird.moveTo(at - QPointF(9, 3));
    bird.quadTo(at - QPointF(4, 6), at);
    bird.quadTo(at + QPointF(4, -6), at + QPointF(9, -3));
    p.drawPath(bird);
  }
}

void paintHerbs(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double w = stage.size.width();
  p.setPen(Qt::NoPen);
  // Lingzhi caps and tall herbs glowing along the valley floor.
  for (int i = 0; i < 16; ++i) {
    const QPointF at(rng.range(0.18, 0.82) * w, stage.groundY + rng.range(0, 120));
    const double s = rng.range(10, 26);
    p.setPen(QPen(stage.ink, 2));
    p.drawLine(at, at + QPointF(0, s));
    p.setPen(Qt::NoPen);
    p.setBrush(mix(toColor(kCinnabar), toColor(kGold), rng.range(0.1, 0.7)));
    p.drawPie(QRectF(at.x() - s, at.y() - s * 0.5, s * 2, s), 0, 180 * 16);
  }
  for (int i = 0; i < 30; ++i) {
    const QPointF at(rng.range(0.1, 0.9) * w, stage.groundY + rng.range(10, 160));
    p.setPen(QPen(mix(stage.accent, stage.ink, 0.3), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at, at + QPointF(rng.range(-15, 15), -rng.range(30, 70)));
  }
  for (int i = 0; i < 24; ++i)
    paintSoftGlow(p, QPointF(rng.range(0.1, 0.9) * w, stage.groundY - rng.range(0, 200)), rng.range(6, 14),
                  toColor(kJadeLight), 200);
}

void paintBlossoms(QPainter& p, const MotifStage& stage, Rng& rng) {
  // A flowering branch reaching in from the upper left, petals falling.
  const QColor branch = toColor(kInk);
  std::vector<QPointF> tips;
  QPointF at(-10, stage.size.height() * 0.18);
  for (int i = 0; i < 7; ++i) {
    const QPointF next = at + QPointF(rng.range(50, 80), rng.range(-10, 35));
    p.setPen(QPen(branch, 12 - i * 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at, next);
    const QPointF twig = next + QPointF(rng.range(-20, 40), rng.range(-60, 50));
    p.setPen(QPen(branch, std::max(1.5, 6 - i * 0.7), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(next, twig);
    tips.push_back(twig);
    tips.push_back(next);
    at = next;
  }
  p.setPen(Qt::NoPen);
  const QColor petal = mix(toColor(kCinnabar), toColor(kPaper), 0.45);
  for (const QPointF& tip : tips) {
    for (int k = 0; k < 4; ++k) {
      const QPointF c = tip + QPointF(rng.range(-22, 22), rng.range(-18, 18));
      p.setBrush(withAlpha(petal, rng.between(170, 240)));
      for (int leaf = 0; leaf < 5; ++leaf) {
        const double a = leaf * 2 * std::numbers::pi / 5;
        p.drawEllipse(c + QPointF(std::cos(a) * 5, std::sin(a) * 5), 4.5, 4.5);
      }
      p.setBrush(toColor(kGold));
      p.drawEllipse(c, 2, 2);
    }
  }
  for (int i = 0; i < 60; ++i) {
    p.setBrush(withAlpha(petal, rng.between(120, 220)));
    p.drawEllipse(QPointF(rng.range(0, stage.size.width()), rng.range(0.2, 0.95) * stage.size.height()), 3.5, 2.2);
  }
  paintPavilion(p, QPointF(stage.size.width() * 0.62, stage.groundY), 150, stage.ink, stage.accent, stage.dark);
}

void paintCrystals(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double w = stage.size.width();
  // The mine's mouth, then crystal clusters shining in the dark.
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kInk));
  p.drawEllipse(QPointF(w * 0.42, stage.groundY + 10), 120, 90);
  for (int c = 0; c < 6; ++c) {
    const QPointF base(w * (0.15 + 0.14 * c) + rng.range(-20, 20), stage.groundY + rng.range(30, 110));
    paintSoftGlow(p, base - QPointF(0, 40), 110, toColor(kJadeLight), 110);
    for (int k = 0; k < 5; ++k) {
      const double h = rng.range(40, 110);
      const double lean = rng.range(-0.5, 0.5);
      QPainterPath shard;
      shard.moveTo(base + QPointF(-10, 0));
      shard.lineTo(base + QPointF(-9 + lean * h, -h * 0.8));
      shard.lineTo(base + QPointF(lean * h * 1.1, -h));
      shard.lineTo(base + QPointF(9 + lean * h, -h * 0.8));
      shard.lineTo(base + QPointF(10, 0));
      shard.closeSubpath();
      QLinearGradient g(base, base - QPointF(0, h));
      g.setColorAt(0, toColor(kJadeDeep));
      g.setColorAt(1, toColor(kJadeLight));
      p.setPen(QPen(mix(toColor(kInk), toColor(kJadeDeep), 0.4), 1.2));
      p.setBrush(g);
      p.drawPath(shard);
      // The lit face left of the ridge, the ridge itself and a glint at the tip.
      const QPointF tip = base + QPointF(lean * h * 1.1, -h);
      QPainterPath face;
      face.moveTo(base + QPointF(-10, 0));
      face.lineTo(base + QPointF(-9 + lean * h, -h * 0.8));
      face.lineTo(tip);
      face.lineTo(base + QPointF(0, 0));
      face.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(toColor(kMist, 70));
      p.drawPath(face);
      p.setPen(QPen(toColor(kMist, 150), 1));
      p.drawLine(base, tip);
      p.setPen(Qt::NoPen);
      if (k == 0) paintSoftGlow(p, tip, 9, toColor(kMist), 220);
    }
  }
  // Mine cart rails.
  p.setPen(QPen(toColor(kInkMist), 3));
  p.drawLine(QPointF(w * 0.36, stage.groundY + 60), QPointF(w * 0.25, stage.size.height()));
  p.drawLine(QPointF(w * 0.48, stage.groundY + 60), QPointF(w * 0.6, stage.size.height()));
}

void paintVolcano(QPainter& p, const MotifStage& stage, Rng& rng) {
  const double cx = stage.size.width() * 0.45;
  const double foot = stage.groundY + 30;
  QPainterPath cone;
  cone.moveTo(cx - 360, foot);
  cone.quadTo(cx - 150, foot - 150, cx - 60, foot - 330);
  cone.lineTo(cx + 60, foot - 330);
  cone.quadTo(cx + 150, foot - 150, cx + 360, foot);
  cone.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kInk));
  p.drawPath(cone);
  paintSoftGlow(p, QPointF(cx, foot - 330), 160, toColor(kCinnabar), 220);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 6; ++i) {
    QPainterPath lava;
    QPointF at(cx + rng.range(-50, 50), foot - 325);
    lava.moveTo(at);
    for (int k = 0; k < 5; ++k) {
      at += QPointF(rng.range(-40, 40), rng.range(40, 70));
      lava.lineTo(at);
    }
    p.setPen(QPen(mix(toColor(kCinnabar), toColor(kGold), rng.range(0.2, 0.7)), rng.range(2, 5), Qt::SolidLine,
                  Qt::RoundCap));
    p.drawPath(lava);
  }
  // Ash and sparks.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 8; ++i) {
    p.setBrush(withAlpha(toColor(kInkSoft), 150));
    p.drawEllipse(QPointF(cx + rng.range(-120, 120), foot - 380 - i * 30), 60 + i * 10, 30 + i * 5);
  }
  for (int i = 0; i < 60; ++i) {
    p.setBrush(withAlpha(toColor(kGold), rng.between(120, 255)));
    p.drawEllipse(QPointF(cx + rng.range(-250, 250), foot - rng.range(300, 650)), 1.8, 1.8);
  }
}

void paintMonoliths(QPainter& p, const MotifStage& stage, Rng& rng) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 7; ++i) {
    const double x = stage.size.width() * (0.12 + 0.12 * i) + rng.range(-20, 20);
    const double h = rng.range(110, 280);
    const double w = rng.range(30, 70);
    QPainterPath stone;
    stone.moveTo(x - w / 2, stage.groundY + 40);
    stone.lineTo(x - w * 0.4 + rng.range(-8, 8), stage.groundY + 40 - h);
    stone.lineTo(x + rng.range(-10, 10), stage.groundY + 40 - h - rng.range(10, 40));
    stone.lineTo(x + w * 0.45, stage.groundY + 40 - h * rng.range(0.8, 0.95));
    stone.lineTo(x + w / 2, stage.groundY + 40);
    stone.closeSubpath();
    QLinearGradient g(x - w / 2, 0, x + w / 2, 0);
    g.setColorAt(0, mix(stage.ink, stage.accent, 0.35));
    g.setColorAt(1, stage.ink);
    p.setBrush(g);
    p.drawPath(stone);
    if (stage.sky == Sky::Ember || stage.dark) {  // runes glowing on the stones
      p.setBrush(withAlpha(mix(stage.accent, toColor(kGold), 0.5), 220));
      for (int k = 0; k < 3; ++k) p.drawRect(QRectF(x - 4, stage.groundY + 40 - h * (0.3 + 0.2 * k), 8, 14));
    }
  }
}

void paintDragon(QPainter& p, const MotifStage& stage, Rng& rng) {
  // A long body winding through the clouds, spine fins along it, and a head.
  QPainterPath body;
  const double w = stage.size.width();
  const double base = stage.size.height() * 0.32;
  body.moveTo(-40, base + 120);
  for (int i = 0; i < 5; ++i) {
    const double x0 = w * (0.02 + i * 0.14);
    body.cubicTo(QPointF(x0 + 60, base - 140 + rng.range(-20, 20)), QPointF(x0 + 120, base + 170),
                 QPointF(x0 + 175, base + rng.range(-30, 30)));
  }
  const QColor scale = mix(stage.accent, toColor(kJadeLight), 0.3);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(toColor(kInk), 38, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(body);
  p.setPen(QPen(scale, 28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(body);
  p.setPen(QPen(toColor(kGold, 200), 6, Qt::DotLine, Qt::RoundCap));
  p.drawPath(body);
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kInk));
  for (int i = 1; i < 40; ++i) {
    const double t = i / 40.0;
    const QPointF at = body.pointAtPercent(t);
    const double angle = body.angleAtPercent(t) * std::numbers::pi / 180;
    const QPointF normal(-std::sin(angle), -std::cos(angle));
    QPainterPath fin;
    fin.moveTo(at + normal * 12 - QPointF(std::cos(angle), -std::sin(angle)) * 6);
    fin.lineTo(at + normal * 30);
    fin.lineTo(at + normal * 12 + QPointF(std::cos(angle), -std::sin(angle)) * 6);
    fin.closeSubpath();
    p.drawPath(fin);
  }
  const QPointF head = body.pointAtPercent(1.0);
  p.setBrush(toColor(kInk));
  p.drawEllipse(head, 44, 30);
  p.setBrush(scale);
  p.drawEllipse(head + QPointF(6, 2), 36, 22);
  p.setBrush(toColor(kGold));
  p.drawEllipse(head + QPointF(16, -8), 6, 6);
  p.setPen(QPen(toColor(kInk), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(head + QPointF(-20, -22), head + QPointF(-60, -70));
  p.drawLine(head + QPointF(-5, -26), head + QPointF(-30, -80));
  p.setBrush(Qt::NoBrush);
  QPainterPath whisker;
  whisker.moveTo(head + QPointF(36, 8));
  whisker.cubicTo(head + QPointF(80, 20), head + QPointF(60, 70), head + QPointF(110, 80));
  p.drawPath(whisker);
  paintSoftGlow(p, head + QPointF(90, -10), 30, toColor(kGold), 230);  // the pearl
}

void paintPhoenix(QPainter& p, const MotifStage& stage, Rng& rng) {
  const QPointF centre(stage.size.width() * 0.42, stage.size.height() * 0.36);
  paintSoftGlow(p, centre, 260, toColor(kGold), 140);
  const QColor feather = mix(toColor(kCinnabar), toColor(kGold), 0.25);
  p.setPen(Qt::NoPen);
  // Wings: fans of long feathers to both sides.
  for (double side : {-1.0, 1.0}) {
    for (int i = 0; i < 9; ++i) {
      const double a = (-70 + i * 12) * std::numbers::pi / 180;
      const double len = 220 - i * 10 + rng.range(-10, 10);
      const QPointF tip = centre + QPointF(side * std::cos(a) * len, std::sin(a) * len * 0.8 - 40);
      QPainterPath f;
      f.moveTo(centre + QPointF(side * 10, -10));
      f.quadTo((centre + tip) / 2 + QPointF(0, -20), tip);
      f.quadTo((centre + tip) / 2 + QPointF(0, 14), centre + QPointF(side * 10, 10));
      p.setBrush(mix(feather, toColor(kGold), i / 12.0));
      p.drawPath(f);
    }
  }
  // Tail plumes trailing down.
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 5; ++i) {
    QPainterPath plume;
    plume.moveTo(centre + QPointF(0, 30));
    plume.cubicTo(centre + QPointF(-60 + i * 30, 140), centre + QPointF(100 - i * 50, 200),
                  centre + QPointF(-80 + i * 40, 300 + rng.range(-20, 20)));
    p.setPen(QPen(mix(feather, toColor(kGold), i / 5.0), 8 - i, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(plume);
    p.setPen(Qt::NoPen);
    p.setBrush(toColor(kJadeDeep));
    p.drawEllipse(plume.pointAtPercent(1.0), 9, 9);
    p.setBrush(Qt::NoBrush);
  }
  // Body, neck and crested head.
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kCinnabar));
  p.drawEllipse(centre, 26, 40);
  QPainterPath neck;
  neck.moveTo(centre + QPointF(-10, -30));
  neck.quadTo(centre + QPointF(-30, -80), centre + QPointF(10, -110));
  neck.lineTo(centre + QPointF(22, -100));
  neck.quadTo(centre + QPointF(-8, -80), centre + QPointF(12, -30));
  neck.closeSubpath();
  p.drawPath(neck);
  p.drawEllipse(centre + QPointF(16, -110), 14, 11);
  p.setBrush(toColor(kGold));
  p.drawEllipse(centre + QPointF(20, -113), 3, 3);
  QPainterPath beak;
  beak.moveTo(centre + QPointF(28, -112));
  beak.lineTo(centre + QPointF(46, -106));
  beak.lineTo(centre + QPointF(28, -104));
  beak.closeSubpath();
  p.drawPath(beak);
  p.setPen(QPen(toColor(kGold), 3, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 3; ++i) p.drawLine(centre + QPointF(10, -120), centre + QPointF(-10 - i * 8, -150 + i * 6));
}

void paintMeditation(QPainter& p, const MotifStage& stage, Rng& rng) {
  const QPointF seat(stage.size.width() * 0.42, stage.groundY + 10);
  p.setPen(Qt::NoPen);
  p.setBrush(mix(stage.ink, stage.horizon, 0.2));
  p.drawPath(cliff(rng, seat.x(), seat.y() + 60, 260, 70));
  paintSoftGlow(p, seat - QPointF(0, 70), 150, toColor(kJadeLight), 150);
  p.setPen(QPen(withAlpha(toColor(kJadeLight), 180), 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(seat - QPointF(0, 95), 62, 62);
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kInk));
  // Crossed legs, robe, shoulders, head with a top knot.
  p.drawEllipse(QRectF(seat.x() - 60, seat.y() - 28, 120, 36));
  QPainterPath robe;
  robe.moveTo(seat.x() - 50, seat.y() - 12);
  robe.quadTo(seat.x() - 44, seat.y() - 80, seat.x() - 22, seat.y() - 96);
  robe.lineTo(seat.x() + 22, seat.y() - 96);
  robe.quadTo(seat.x() + 44, seat.y() - 80, seat.x() + 50, seat.y() - 12);
  robe.closeSubpath();
  p.drawPath(robe);
  p.drawEllipse(seat - QPointF(0, 112), 17, 19);
  p.drawEllipse(seat - QPointF(0, 134), 7, 7);
  p.setBrush(toColor(kJade));
  p.drawRect(QRectF(seat.x() - 36, seat.y() - 50, 72, 6));
}

void paintScroll(QPainter& p, const MotifStage& stage, Rng& rng) {
  // An unrolled scripture floating above the peaks, lines of script glowing.
  const QRectF sheet(stage.size.width() * 0.22, stage.size.height() * 0.2, 420, 260);
  paintSoftGlow(p, sheet.center(), 320, stage.accent, 120);
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kPaper, 235));
  p.drawRect(sheet);
  p.setBrush(mix(stage.accent, toColor(kInk), 0.4));
  p.drawRoundedRect(QRectF(sheet.left() - 16, sheet.top() - 10, 16, sheet.height() + 20), 6, 6);
  p.drawRoundedRect(QRectF(sheet.right(), sheet.top() - 10, 16, sheet.height() + 20), 6, 6);
  p.setPen(QPen(toColor(kInk, 200), 3, Qt::SolidLine, Qt::RoundCap));
  for (int col = 0; col < 9; ++col) {
    const double x = sheet.right() - 30 - col * 42;
    double y = sheet.top() + 22;
    while (y < sheet.bottom() - 30) {
      const double len = rng.range(8, 20);
      p.drawLine(QPointF(x - rng.range(0, 8), y), QPointF(x + rng.range(0, 8), y + len));
      y += len + rng.range(8, 14);
    }
  }
  paintSeal(p, QRectF(sheet.left() + 20, sheet.bottom() - 64, 44, 44), QStringLiteral("功法"));
}

}  // namespace qinglan::resources
