#include "resources/portraits.h"

#include <QPainter>
#include <QRadialGradient>

#include "resources/ink_brush.h"

namespace qinglan::resources {
namespace {

using namespace palette;

struct Look {
  QColor robe, robeShade, inner, sash, ribbon;
  bool man;
};

void paintHalo(QPainter& p, const Look& look) {
  paintSoftGlow(p, QPointF(120, 130), 118, look.man ? toColor(kJadeLight) : toColor(kGold), 110);
}

void paintBackHair(QPainter& p, const Look& look) {
  if (look.man) return;
  QPainterPath hair;  // long hair falling to the waist
  hair.moveTo(92, 70);
  hair.cubicTo(70, 140, 80, 220, 70, 260);
  hair.lineTo(170, 260);
  hair.cubicTo(160, 220, 170, 140, 148, 70);
  hair.closeSubpath();
  p.setBrush(toColor(kInk));
  p.drawPath(hair);
}

void paintRobe(QPainter& p, const Look& look) {
  const QPen outline(toColor(kInk), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  QPainterPath robe;
  robe.moveTo(100, 122);
  robe.cubicTo(70, 130, 78, 260, 58, 420);
  robe.quadTo(120, 432, 182, 420);
  robe.cubicTo(162, 260, 170, 130, 140, 122);
  robe.closeSubpath();
  QLinearGradient shade(60, 0, 180, 0);
  shade.setColorAt(0, look.robeShade);
  shade.setColorAt(0.45, look.robe);
  shade.setColorAt(1, look.robeShade);
  p.setPen(outline);
  p.setBrush(shade);
  p.drawPath(robe);
  // Folds of the skirt.
  p.setPen(QPen(look.robeShade.darker(130), 1.5));
  for (double x : {96.0, 112.0, 130.0, 146.0}) p.drawLine(QPointF(x, 240), QPointF(x + (x - 120) * 0.5, 414));
  // Crossed collar.
  p.setPen(outline);
  p.setBrush(look.inner);
  QPainterPath collar;
  collar.moveTo(104, 122);
  collar.lineTo(128, 176);
  collar.lineTo(136, 122);
  collar.lineTo(120, 150);
  collar.closeSubpath();
  p.drawPath(collar);
  // Wide sleeves hanging from the shoulders.
  for (double side : {-1.0, 1.0}) {
    QPainterPath sleeve;
    sleeve.moveTo(120 + side * 20, 124);
    sleeve.cubicTo(120 + side * 62, 140, 120 + side * 78, 230, 120 + side * 72, 286);
    sleeve.quadTo(120 + side * 52, 300, 120 + side * 36, 282);
    sleeve.cubicTo(120 + side * 38, 230, 120 + side * 34, 180, 120 + side * 22, 160);
    sleeve.closeSubpath();
    p.setBrush(look.robe);
    p.drawPath(sleeve);
    p.setBrush(look.inner);
    p.drawEllipse(QPointF(120 + side * 54, 290), 18, 6);
  }
  // Sash with hanging ends.
  p.setBrush(look.sash);
  p.drawRect(QRectF(92, 196, 56, 14));
  p.setPen(QPen(look.sash, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(128, 210), QPointF(136, 290));
  p.drawLine(QPointF(120, 210), QPointF(118, 300));
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kJade));
  p.drawEllipse(QPointF(118, 306), 6, 8);  // jade pendant
  // Shoes.
  p.setBrush(toColor(kInk));
  p.drawEllipse(QPointF(102, 424), 14, 6);
  p.drawEllipse(QPointF(138, 424), 14, 6);
}

void paintHead(QPainter& p, const Look& look) {
  const QColor skin = mix(toColor(kPaper), toColor(kGold), 0.22);
  p.setPen(QPen(toColor(kInk), 1.5));
  p.setBrush(skin);
  p.drawRect(QRectF(112, 100, 16, 24));  // neck
  p.drawEllipse(QPointF(120, 82), 24, 30);
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kInk));
  QPainterPath hair;
  hair.moveTo(95, 86);
  hair.cubicTo(92, 50, 148, 44, 145, 86);
  hair.quadTo(138, 64, 120, 62);
  hair.quadTo(102, 64, 95, 86);
  p.drawPath(hair);
  if (look.man) {
    p.drawEllipse(QPointF(120, 50), 11, 9);  // top knot
    p.setBrush(toColor(kJade));
    p.drawRect(QRectF(100, 47, 40, 4));  // hairpin
  } else {
    p.drawEllipse(QPointF(104, 54), 13, 11);  // twin buns
    p.drawEllipse(QPointF(136, 54), 13, 11);
    p.setBrush(toColor(kGold));
    p.drawEllipse(QPointF(146, 50), 4, 4);
    p.setBrush(toColor(kCinnabar));
    p.drawEllipse(QPointF(96, 50), 3.5, 3.5);
  }
  // Brows, eyes, mouth: a few brush touches.
  p.setPen(QPen(toColor(kInk), 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(106, 76), QPointF(115, 74));
  p.drawLine(QPointF(125, 74), QPointF(134, 76));
  p.drawLine(QPointF(108, 83), QPointF(115, 84));
  p.drawLine(QPointF(125, 84), QPointF(132, 83));
  p.setPen(QPen(look.man ? toColor(kInkSoft) : toColor(kCinnabar), 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(116, 100), QPointF(124, 100));
}

void paintAttribute(QPainter& p, const Look& look) {
  if (look.man) {  // a sword slung across the back, hilt over the shoulder
    p.setPen(QPen(toColor(kInk), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(150, 110), QPointF(176, 64));
    p.setPen(QPen(toColor(kGold), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(144, 114), QPointF(160, 122));
    p.setPen(QPen(toColor(kCinnabar), 2));
    p.drawLine(QPointF(176, 64), QPointF(184, 84));
  } else {  // a floating ribbon looped behind the arms
    QPainterPath ribbon;
    ribbon.moveTo(34, 330);
    ribbon.cubicTo(20, 220, 90, 150, 120, 170);
    ribbon.cubicTo(150, 150, 222, 220, 206, 340);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(look.ribbon, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(ribbon);
  }
}

}  // namespace

QImage paintPortrait(Figure figure, int scale) {
  const bool man = figure == Figure::Man;
  const Look look = man ? Look{toColor(kJadeDeep), mix(toColor(kJadeDeep), toColor(kInk), 0.5),
                               toColor(kPaper),    toColor(kInkSoft),
                               QColor(),           true}
                        : Look{mix(toColor(kPaper), toColor(kCinnabar), 0.25),
                               mix(toColor(kCinnabar), toColor(kInk), 0.25),
                               toColor(kPaper),
                               toColor(kJade),
                               toColor(kJadeLight, 220),
                               false};
  QImage image(kPortraitWidth * scale, kPortraitHeight * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    paintHalo(p, look);
    p.setPen(Qt::NoPen);
    paintBackHair(p, look);
    if (!man) paintAttribute(p, look);
    paintRobe(p, look);
    paintHead(p, look);
    if (man) paintAttribute(p, look);
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace qinglan::resources
