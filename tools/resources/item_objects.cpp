#include "resources/item_objects.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "resources/ink_brush.h"

namespace qinglan::resources {
namespace {

using namespace palette;

bool has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

struct Rule {
  std::string_view word;
  ItemObject object;
};

// First match wins, so the longer, more telling words come first.
constexpr Rule kTreasureRules[] = {
    {"紫电青霜", ItemObject::TwinSwords},
    {"剑", ItemObject::Sword},
    {"甲", ItemObject::Armour},
    {"衣", ItemObject::Robe},
    {"衫", ItemObject::Robe},
    {"袍", ItemObject::Robe},
    {"镜", ItemObject::Mirror},
    {"盾", ItemObject::Shield},
    {"符", ItemObject::Talisman},
    {"图", ItemObject::Taiji},
    {"珠", ItemObject::Orb},
};
constexpr Rule kThingRules[] = {
    {"草", ItemObject::Herb},   {"芝", ItemObject::Mushroom}, {"皮", ItemObject::Pelt},
    {"内丹", ItemObject::Core}, {"矿", ItemObject::Ore},      {"砂", ItemObject::Sand},
    {"鳞", ItemObject::Scale},  {"令", ItemObject::Token},    {"卡", ItemObject::Card},
    {"凭证", ItemObject::Card}, {"战术", ItemObject::Card},   {"书", ItemObject::Letter},
    {"散", ItemObject::Powder}, {"液", ItemObject::Vial},     {"丹", ItemObject::PillBottle},
};
constexpr Rule kManualRules[] = {
    {"残页", ItemObject::TornPage}, {"感悟", ItemObject::TornPage}, {"卷", ItemObject::Scroll},
    {"录", ItemObject::Scroll},     {"天书", ItemObject::Book},     {"秘籍", ItemObject::Book},
    {"抄本", ItemObject::Book},
};
constexpr Rule kPackRules[] = {
    {"礼包", ItemObject::GiftBox},     {"石袋", ItemObject::StonePouch}, {"箱", ItemObject::Chest},
    {"红包", ItemObject::RedEnvelope}, {"袋", ItemObject::Pouch},
};
constexpr Rule kArtRules[] = {
    {"剑", ItemObject::Sword},      {"掌", ItemObject::Palm},      {"雷", ItemObject::Lightning},
    {"钟", ItemObject::Bell},       {"护", ItemObject::Aura},      {"身", ItemObject::Aura},
    {"步", ItemObject::Footprints}, {"魄", ItemObject::Wisp},      {"魂", ItemObject::Wisp},
    {"春", ItemObject::Leaf},       {"兽", ItemObject::Claw},      {"妖", ItemObject::Claw},
    {"形", ItemObject::Claw},       {"血", ItemObject::BloodDrop}, {"魔", ItemObject::Flame},
    {"焰", ItemObject::Flame},      {"经", ItemObject::Scroll},    {"心法", ItemObject::Cloud},
    {"功", ItemObject::Flame},
};

template <std::size_t N>
std::optional<ItemObject> match(std::string_view name, const Rule (&rules)[N]) {
  for (const Rule& rule : rules)
    if (has(name, rule.word)) return rule.object;
  return std::nullopt;
}

QPainterPath rounded(QRectF box, double r) {
  QPainterPath path;
  path.addRoundedRect(box, r, r);
  return path;
}

const QPen inkPen(double width = 1.6) { return QPen(toColor(kInk), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QLinearGradient sheen(QPointF from, QPointF to, const QColor& c) {
  QLinearGradient g(from, to);
  g.setColorAt(0, c.lighter(150));
  g.setColorAt(0.45, c);
  g.setColorAt(1, c.darker(160));
  return g;
}

// Painters, each in the 64-unit square.
void sword(QPainter& p, const QColor& blade, const QColor& guard, double angle, double width) {
  p.save();
  p.translate(32, 32);
  p.rotate(angle);
  QPainterPath b;
  b.moveTo(-width, 12);
  b.lineTo(-width, -20);
  b.lineTo(0, -29);
  b.lineTo(width, -20);
  b.lineTo(width, 12);
  b.closeSubpath();
  p.setPen(inkPen(1.4));
  p.setBrush(sheen(QPointF(-width, 0), QPointF(width, 0), blade));
  p.drawPath(b);
  p.setPen(QPen(blade.lighter(170), 0.9));
  p.drawLine(QPointF(0, 10), QPointF(0, -24));
  p.setPen(inkPen(1.2));
  p.setBrush(guard);
  p.drawPath(rounded(QRectF(-width - 6, 11, 2 * width + 12, 5), 2));
  p.setBrush(toColor(kInkSoft));
  p.drawRect(QRectF(-2.2, 16, 4.4, 10));
  p.setBrush(guard);
  p.drawEllipse(QPointF(0, 27.5), 3, 3);
  p.setPen(QPen(toColor(kCinnabar), 1.6, Qt::SolidLine, Qt::RoundCap));  // the tassel
  p.drawLine(QPointF(0, 30), QPointF(4, 35));
  p.drawLine(QPointF(0, 30), QPointF(1, 36));
  p.restore();
}

void robe(QPainter& p, const QColor& cloth, const QColor& trim, bool armour) {
  QPainterPath r;
  r.moveTo(24, 10);
  r.lineTo(40, 10);
  r.lineTo(58, 22);
  r.lineTo(52, 32);
  r.lineTo(45, 27);
  r.lineTo(47, 56);
  r.lineTo(17, 56);
  r.lineTo(19, 27);
  r.lineTo(12, 32);
  r.lineTo(6, 22);
  r.closeSubpath();
  p.setPen(inkPen());
  p.setBrush(sheen(QPointF(10, 10), QPointF(54, 56), cloth));
  p.drawPath(r);
  if (armour) {  // rows of plates
    p.setPen(QPen(cloth.darker(190), 1));
    for (double y = 18; y < 55; y += 6)
      for (double x = 19 + (int(y) % 12 ? 3 : 0); x < 46; x += 6) p.drawArc(QRectF(x, y, 6, 6), 180 * 16, 180 * 16);
  }
  p.setPen(QPen(trim, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(24, 10), QPointF(36, 30));
  p.drawLine(QPointF(40, 10), QPointF(32, 22));
  p.setPen(inkPen(1));
  p.setBrush(trim);
  p.drawRect(QRectF(19, 33, 26, 4));  // sash
}

void bottle(QPainter& p, const QColor& glaze, const QColor& stopper, int shape, const QString& label) {
  QPainterPath b;
  if (shape == 0) {  // a round-bellied flask
    b.moveTo(27, 14);
    b.lineTo(37, 14);
    b.lineTo(37, 22);
    b.cubicTo(52, 26, 54, 54, 32, 56);
    b.cubicTo(10, 54, 12, 26, 27, 22);
    b.closeSubpath();
  } else if (shape == 1) {  // a squat jar
    b.moveTo(26, 16);
    b.lineTo(38, 16);
    b.lineTo(38, 22);
    b.cubicTo(58, 24, 56, 56, 32, 56);
    b.cubicTo(8, 56, 6, 24, 26, 22);
    b.closeSubpath();
  } else {  // a tall vase
    b.moveTo(26, 14);
    b.lineTo(38, 14);
    b.lineTo(36, 20);
    b.cubicTo(48, 24, 46, 50, 42, 56);
    b.lineTo(22, 56);
    b.cubicTo(18, 50, 16, 24, 28, 20);
    b.closeSubpath();
  }
  p.setPen(inkPen());
  QRadialGradient g(QPointF(26, 32), 26);
  g.setColorAt(0, glaze.lighter(160));
  g.setColorAt(0.6, glaze);
  g.setColorAt(1, glaze.darker(170));
  p.setBrush(g);
  p.drawPath(b);
  p.setBrush(stopper);
  p.drawPath(rounded(QRectF(25, 7, 14, 8), 3));
  p.setPen(QPen(stopper, 1.4));
  p.drawLine(QPointF(26, 15), QPointF(38, 15));
  // A paper label with the pill's name.
  p.setPen(inkPen(0.8));
  p.setBrush(toColor(kPaper));
  const QRectF tag(25, 33, 14, 16);
  p.drawRect(tag);
  p.setPen(toColor(kCinnabar));
  p.setFont(brushFont(11));
  p.drawText(tag, Qt::AlignCenter, label);
}

void gourd(QPainter& p, const QColor& c) {
  p.setPen(inkPen());
  p.setBrush(sheen(QPointF(14, 20), QPointF(50, 56), c));
  p.drawEllipse(QPointF(32, 42), 16, 14);
  p.drawEllipse(QPointF(32, 22), 10, 9);
  p.setBrush(toColor(kCinnabar));
  p.drawRect(QRectF(28, 9, 8, 6));
  p.setPen(QPen(toColor(kCinnabar), 2));
  p.drawLine(QPointF(24, 31), QPointF(40, 31));
}

void herb(QPainter& p, const QColor& leaf, Rng& rng) {
  p.setPen(QPen(toColor(kJadeDeep).darker(130), 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(32, 58), QPointF(32, 14));
  for (int i = 0; i < 5; ++i) {
    const double y = 48 - i * 8;
    const double side = i % 2 ? 1 : -1;
    QPainterPath l;
    l.moveTo(32, y);
    l.quadTo(32 + side * 16, y - 12 - rng.range(0, 4), 32 + side * (18 - i), y - 2);
    l.quadTo(32 + side * 10, y + 2, 32, y);
    p.setPen(inkPen(1));
    p.setBrush(mix(leaf, toColor(kJadeLight), 0.1 * i));
    p.drawPath(l);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kCinnabar));
  p.drawEllipse(QPointF(32, 12), 3.5, 3.5);
}

void pouch(QPainter& p, const QColor& cloth, const QColor& tie, const QString& mark) {
  QPainterPath b;
  b.moveTo(24, 20);
  b.cubicTo(6, 30, 8, 58, 32, 58);
  b.cubicTo(56, 58, 58, 30, 40, 20);
  b.closeSubpath();
  p.setPen(inkPen());
  p.setBrush(sheen(QPointF(10, 20), QPointF(54, 58), cloth));
  p.drawPath(b);
  QPainterPath top;
  top.moveTo(24, 20);
  top.lineTo(18, 8);
  top.quadTo(32, 14, 46, 8);
  top.lineTo(40, 20);
  top.closeSubpath();
  p.drawPath(top);
  p.setPen(QPen(tie, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(23, 20), QPointF(41, 20));
  p.drawLine(QPointF(40, 20), QPointF(46, 28));
  if (!mark.isEmpty()) {
    p.setPen(inkPen(1));
    p.setBrush(toColor(kGold));
    p.drawEllipse(QPointF(32, 40), 9, 9);
    p.setPen(toColor(kCinnabar));
    p.setFont(brushFont(13));
    p.drawText(QRectF(23, 31, 18, 18), Qt::AlignCenter, mark);
  }
}

void chest(QPainter& p, const QColor& wood, const QColor& metal, bool grand) {
  p.setPen(inkPen());
  p.setBrush(sheen(QPointF(8, 28), QPointF(56, 56), wood));
  p.drawRect(QRectF(8, 30, 48, 24));
  QPainterPath lid;
  lid.moveTo(8, 30);
  lid.lineTo(8, 24);
  lid.quadTo(32, 8, 56, 24);
  lid.lineTo(56, 30);
  lid.closeSubpath();
  p.drawPath(lid);
  p.setBrush(metal);
  for (double x : {12.0, 48.0}) p.drawRect(QRectF(x, 18, 4, 36));
  p.drawRect(QRectF(27, 26, 10, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kInk));
  p.drawEllipse(QPointF(32, 32), 1.6, 1.6);
  if (grand) paintSoftGlow(p, QPointF(32, 22), 20, toColor(kGold), 140);
}

void scroll(QPainter& p, const QColor& paper, const QColor& rod, double angle) {
  p.save();
  p.translate(32, 32);
  p.rotate(angle);
  p.setPen(inkPen());
  p.setBrush(paper);
  p.drawRect(QRectF(-18, -12, 36, 24));
  p.setPen(QPen(toColor(kInk, 150), 1));
  for (double x = -12; x <= 12; x += 6) p.drawLine(QPointF(x, -8), QPointF(x, 8));
  p.setPen(inkPen());
  p.setBrush(rod);
  p.drawPath(rounded(QRectF(-22, -15, 6, 30), 3));
  p.drawPath(rounded(QRectF(16, -15, 6, 30), 3));
  p.setPen(QPen(toColor(kCinnabar), 1.6));
  p.drawLine(QPointF(22, 0), QPointF(27, 6));
  p.restore();
}

void book(QPainter& p, const QColor& cover, const QString& title, bool blank) {
  p.setPen(inkPen());
  p.setBrush(toColor(kPaper));
  p.drawRect(QRectF(16, 10, 36, 46));
  p.setBrush(sheen(QPointF(12, 8), QPointF(48, 54), cover));
  p.drawRect(QRectF(12, 8, 36, 46));
  p.setPen(QPen(toColor(kPaper, 200), 1));
  for (double y : {14.0, 24.0, 34.0, 44.0}) p.drawLine(QPointF(12, y), QPointF(16, y));
  p.setPen(inkPen(0.8));
  p.setBrush(toColor(kPaper));
  const QRectF slip(28, 13, 12, 30);
  p.drawRect(slip);
  if (!blank) {
    p.setPen(toColor(kInk));
    p.setFont(brushFont(10));
    p.drawText(slip, Qt::AlignCenter, title.left(2).split(QString()).join(QChar('\n')).trimmed());
  }
}

void tornPage(QPainter& p, const QColor& paper, Rng& rng) {
  QPainterPath page;
  page.moveTo(14, 10);
  page.lineTo(50, 12);
  for (double y = 12; y < 54; y += 6) page.lineTo(50 + rng.range(-4, 3), y + 3);
  page.lineTo(46, 56);
  page.lineTo(12, 54);
  page.closeSubpath();
  p.setPen(inkPen(1.2));
  p.setBrush(paper);
  p.drawPath(page);
  p.setPen(QPen(toColor(kInk, 170), 1.4));
  for (double x = 20; x < 46; x += 7)
    for (double y = 16; y < 50; y += 5 + rng.range(0, 3)) p.drawLine(QPointF(x, y), QPointF(x, y + 3));
}

void card(QPainter& p, const QColor& c, const QString& mark) {
  p.save();
  p.translate(32, 32);
  p.rotate(-10);
  p.setPen(inkPen());
  p.setBrush(sheen(QPointF(-16, -22), QPointF(16, 22), c));
  p.drawPath(rounded(QRectF(-16, -22, 32, 44), 4));
  p.setPen(QPen(toColor(kGold), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(rounded(QRectF(-12, -18, 24, 36), 3));
  p.setPen(toColor(kPaper));
  p.setFont(brushFont(16));
  p.drawText(QRectF(-12, -14, 24, 28), Qt::AlignCenter, mark);
  p.restore();
}

void letter(QPainter& p, const QColor& c, bool sealed) {
  p.setPen(inkPen());
  p.setBrush(c);
  p.drawRect(QRectF(8, 16, 48, 32));
  p.setBrush(c.darker(115));
  QPainterPath flap;
  flap.moveTo(8, 16);
  flap.lineTo(32, 34);
  flap.lineTo(56, 16);
  flap.closeSubpath();
  p.drawPath(flap);
  if (sealed) {
    p.setBrush(toColor(kGold));
    p.drawEllipse(QPointF(32, 33), 5, 5);
  }
}

void orb(QPainter& p, const QColor& c, bool swirl) {
  paintSoftGlow(p, QPointF(32, 32), 28, c, 160);
  QRadialGradient g(QPointF(26, 26), 22);
  g.setColorAt(0, c.lighter(190));
  g.setColorAt(0.5, c);
  g.setColorAt(1, c.darker(180));
  p.setPen(inkPen(1.2));
  p.setBrush(g);
  p.drawEllipse(QPointF(32, 32), 16, 16);
  if (swirl) {
    p.setPen(QPen(toColor(kPaper, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(22, 22, 20, 20), 30 * 16, 200 * 16);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kPaper, 220));
  p.drawEllipse(QPointF(26, 25), 3.5, 2.5);
}

void taiji(QPainter& p) {
  p.setPen(inkPen(1.4));
  p.setBrush(toColor(kPaper));
  p.drawEllipse(QPointF(32, 32), 22, 22);
  QPainterPath dark;
  dark.moveTo(32, 10);
  dark.arcTo(QRectF(10, 10, 44, 44), 90, -180);
  dark.arcTo(QRectF(21, 32, 22, 22), 270, 180);
  dark.arcTo(QRectF(21, 10, 22, 22), 270, -180);
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kInk));
  p.drawPath(dark);
  p.drawEllipse(QPointF(32, 21), 3.5, 3.5);
  p.setBrush(toColor(kPaper));
  p.drawEllipse(QPointF(32, 43), 3.5, 3.5);
  p.setPen(QPen(toColor(kGold), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(32, 32), 25, 25);
}

void flame(QPainter& p, const QColor& c) {
  for (int layer = 0; layer < 3; ++layer) {
    const double s = 1 - layer * 0.28;
    QPainterPath f;
    f.moveTo(32, 58);
    f.cubicTo(32 - 20 * s, 56, 32 - 18 * s, 34, 32 - 4 * s, 58 - 50 * s);
    f.cubicTo(32 + 2 * s, 58 - 36 * s, 32 + 10 * s, 58 - 34 * s, 32 + 8 * s, 58 - 44 * s);
    f.cubicTo(32 + 22 * s, 40, 32 + 18 * s, 56, 32, 58);
    p.setPen(layer == 0 ? inkPen(1.2) : Qt::NoPen);
    p.setBrush(layer == 0 ? c : layer == 1 ? mix(c, toColor(kGold), 0.6) : toColor(kPaper));
    p.drawPath(f);
  }
}

void lightning(QPainter& p, const QColor& c) {
  paintSoftGlow(p, QPointF(32, 32), 28, c, 140);
  QPainterPath bolt;
  bolt.moveTo(38, 6);
  bolt.lineTo(18, 34);
  bolt.lineTo(30, 34);
  bolt.lineTo(24, 58);
  bolt.lineTo(46, 26);
  bolt.lineTo(34, 26);
  bolt.closeSubpath();
  p.setPen(inkPen(1.4));
  p.setBrush(mix(c, toColor(kPaper), 0.5));
  p.drawPath(bolt);
}

void palm(QPainter& p, const QColor& c) {
  paintSoftGlow(p, QPointF(32, 30), 26, c, 150);
  p.setPen(inkPen(1.4));
  p.setBrush(mix(toColor(kPaper), toColor(kGold), 0.3));
  p.drawPath(rounded(QRectF(20, 28, 24, 26), 8));
  const double tops[] = {14, 10, 12, 18};
  for (int i = 0; i < 4; ++i) p.drawPath(rounded(QRectF(20 + i * 6, tops[i], 6, 24), 3));
  p.save();
  p.translate(44, 40);
  p.rotate(-40);
  p.drawPath(rounded(QRectF(-3, -12, 6, 14), 3));
  p.restore();
}

void bell(QPainter& p, const QColor& c) {
  QPainterPath b;
  b.moveTo(24, 14);
  b.quadTo(32, 8, 40, 14);
  b.cubicTo(44, 30, 46, 44, 54, 50);
  b.lineTo(10, 50);
  b.cubicTo(18, 44, 20, 30, 24, 14);
  b.closeSubpath();
  p.setPen(inkPen());
  p.setBrush(sheen(QPointF(12, 10), QPointF(52, 50), c));
  p.drawPath(b);
  p.setPen(QPen(c.darker(170), 1.4));
  for (double y : {24.0, 38.0}) p.drawLine(QPointF(18, y), QPointF(46, y));
  p.setPen(inkPen());
  p.setBrush(toColor(kGold));
  p.drawEllipse(QPointF(32, 54), 4, 4);
  p.drawPath(rounded(QRectF(28, 6, 8, 6), 2));
}

void aura(QPainter& p, const QColor& c, Rng& rng) {
  paintSoftGlow(p, QPointF(32, 32), 30, c, 170);
  p.setBrush(Qt::NoBrush);
  const int rings = 1 + static_cast<int>(rng.next() % 3);
  if (rings == 3) {  // a body that does not move: a square stance under a lotus
    p.setPen(QPen(toColor(kGold), 2));
    p.drawRect(QRectF(14, 16, 36, 36));
  }
  for (int i = 0; i < rings; ++i) {
    p.setPen(QPen(mix(c, toColor(kPaper), 0.3 * i), 2.2 - i * 0.5));
    p.drawEllipse(QPointF(32, 34), 10 + i * 7, 12 + i * 7);
  }
  p.setPen(inkPen(1.2));
  p.setBrush(toColor(kInk));
  p.drawEllipse(QPointF(32, 22), 4.5, 4.5);
  QPainterPath body;
  body.moveTo(24, 48);
  body.quadTo(32, 24, 40, 48);
  body.closeSubpath();
  p.drawPath(body);
}

void footprints(QPainter& p, const QColor& c) {
  p.setPen(QPen(mix(c, toColor(kPaper), 0.4), 1.6, Qt::SolidLine, Qt::RoundCap));
  for (double y : {16.0, 28.0, 40.0}) p.drawLine(QPointF(6, y), QPointF(22, y));
  p.setPen(inkPen(1.2));
  p.setBrush(c);
  for (const QPointF& at : {QPointF(32, 44), QPointF(46, 24)}) {
    p.drawEllipse(at, 5, 8);
    p.drawEllipse(at + QPointF(0, -12), 2.5, 2.5);
  }
}

void wisp(QPainter& p, const QColor& c) {
  paintSoftGlow(p, QPointF(32, 36), 26, c, 160);
  QPainterPath w;
  w.moveTo(32, 54);
  w.cubicTo(12, 52, 14, 28, 30, 26);
  w.cubicTo(40, 24, 36, 12, 46, 8);
  w.cubicTo(44, 18, 54, 26, 50, 40);
  w.cubicTo(48, 50, 40, 54, 32, 54);
  p.setPen(inkPen(1.2));
  p.setBrush(mix(c, toColor(kMist), 0.5));
  p.drawPath(w);
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kInk));
  p.drawEllipse(QPointF(28, 40), 2, 3);
  p.drawEllipse(QPointF(38, 40), 2, 3);
}

void leaf(QPainter& p, const QColor& c) {
  for (double angle : {-35.0, 35.0, 0.0}) {
    p.save();
    p.translate(32, 50);
    p.rotate(angle);
    QPainterPath l;
    l.moveTo(0, 0);
    l.quadTo(14, -20, 0, -40);
    l.quadTo(-14, -20, 0, 0);
    p.setPen(inkPen(1.2));
    p.setBrush(sheen(QPointF(-10, -40), QPointF(10, 0), c));
    p.drawPath(l);
    p.setPen(QPen(c.darker(160), 1));
    p.drawLine(QPointF(0, -2), QPointF(0, -34));
    p.restore();
  }
}

void claw(QPainter& p, const QColor& c, Rng& rng) {
  p.setPen(inkPen(1.2));
  p.translate(32, 32);
  p.rotate(rng.range(-30, 30));
  p.translate(-32, -32);
  const int marks = 2 + static_cast<int>(rng.next() % 3);
  for (int i = 0; i < marks; ++i) {
    QPainterPath s;
    const double x = 32 - marks * 6 + i * 12;
    s.moveTo(x, 10);
    s.quadTo(x + 14, 30, x + 4, 56);
    s.quadTo(x + 8, 30, x, 10);
    p.setBrush(mix(c, toColor(kCinnabar), 0.2 * i));
    p.drawPath(s);
  }
}

void bloodDrop(QPainter& p) {
  QPainterPath d;
  d.moveTo(32, 6);
  d.cubicTo(40, 22, 50, 32, 50, 42);
  d.cubicTo(50, 52, 42, 58, 32, 58);
  d.cubicTo(22, 58, 14, 52, 14, 42);
  d.cubicTo(14, 32, 24, 22, 32, 6);
  p.setPen(inkPen(1.4));
  QRadialGradient g(QPointF(26, 38), 24);
  g.setColorAt(0, toColor(kCinnabar).lighter(150));
  g.setColorAt(1, toColor(kCinnabar).darker(170));
  p.setBrush(g);
  p.drawPath(d);
  p.setPen(Qt::NoPen);
  p.setBrush(toColor(kPaper, 200));
  p.drawEllipse(QPointF(25, 40), 3, 5);
}

void cloud(QPainter& p, const QColor& c) {
  p.setPen(inkPen(1.2));
  p.setBrush(mix(c, toColor(kPaper), 0.55));
  for (const auto& [x, y, r] : {std::tuple{22.0, 38.0, 10.0}, {34.0, 30.0, 13.0}, {45.0, 38.0, 9.0}})
    p.drawEllipse(QPointF(x, y), r, r);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(20, 36, 28, 10));
  p.setPen(QPen(c.darker(150), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(28, 26, 12, 12), 0, 270 * 16);
}

void rockPile(QPainter& p, const QColor& c, Rng& rng, bool crystals) {
  for (int i = 0; i < 4; ++i) {
    const QPointF at(18 + i * 9 + rng.range(-2, 2), 44 - (i % 2) * 8);
    QPainterPath r;
    const double s = rng.range(9, 13);
    r.moveTo(at + QPointF(-s, s * 0.5));
    r.lineTo(at + QPointF(-s * 0.6, -s * 0.6));
    r.lineTo(at + QPointF(s * 0.3, -s * (crystals ? 1.4 : 0.8)));
    r.lineTo(at + QPointF(s, 0));
    r.lineTo(at + QPointF(s * 0.6, s * 0.6));
    r.closeSubpath();
    p.setPen(inkPen(1.2));
    p.setBrush(sheen(at - QPointF(s, s), at + QPointF(s, s), i % 2 ? c : c.darker(130)));
    p.drawPath(r);
  }
}

}  // namespace

ItemObject objectOf(const ItemArt& item) {
  const std::string_view name = item.name;
  std::optional<ItemObject> found;
  if (item.kind == "2") found = match(name, kTreasureRules);
  if (item.kind == "1" || item.kind == "3") found = match(name, kThingRules);
  if (item.kind == "4") found = match(name, kManualRules);
  if (item.kind == "5" || item.kind == "6") found = match(name, kPackRules);
  if (item.kind != "1" && item.kind != "2" && item.kind != "3" && item.kind != "4" && item.kind != "5" &&
      item.kind != "6")
    found = match(name, kArtRules);
  if (found) return *found;
  // Whatever the name does not tell, the kind does.
  if (item.kind == "1") return ItemObject::Gourd;
  if (item.kind == "2")
    return item.slot == "武器" ? ItemObject::Sword : item.slot == "服饰" ? ItemObject::Robe : ItemObject::Orb;
  if (item.kind == "3") return ItemObject::Ore;
  if (item.kind == "4") return ItemObject::Scroll;
  if (item.kind == "5") return ItemObject::Chest;
  if (item.kind == "6") return ItemObject::Pouch;
  return ItemObject::Cloud;
}

void paintObject(QPainter& p, ItemObject object, const ObjectLook& look) {
  Rng& rng = *look.rng;
  const QColor& c = look.main;
  switch (object) {
    case ItemObject::Sword: sword(p, c, look.accent, 45, rng.range(3.2, 5.5)); break;
    case ItemObject::TwinSwords:
      sword(p, mix(c, QColor(120, 90, 170), 0.6), look.accent, 30, 3.4);
      sword(p, mix(c, toColor(kJadeLight), 0.6), look.accent, -30, 3.4);
      break;
    case ItemObject::Robe: robe(p, c, look.accent, false); break;
    case ItemObject::Armour: robe(p, c, look.accent, true); break;
    case ItemObject::Mirror:
      p.setPen(inkPen());
      p.setBrush(look.accent);
      p.drawRect(QRectF(28, 46, 8, 10));
      p.drawEllipse(QPointF(32, 28), 20, 20);
      orb(p, mix(c, toColor(kMist), 0.5), false);
      break;
    case ItemObject::Shield: {
      QPainterPath s;
      s.moveTo(32, 6);
      s.lineTo(54, 14);
      s.cubicTo(54, 40, 44, 52, 32, 58);
      s.cubicTo(20, 52, 10, 40, 10, 14);
      s.closeSubpath();
      p.setPen(inkPen());
      p.setBrush(sheen(QPointF(10, 6), QPointF(54, 58), c));
      p.drawPath(s);
      p.setPen(QPen(look.accent, 1.6));  // a tortoise shell's plates
      p.setBrush(Qt::NoBrush);
      p.drawPath([] {
        QPainterPath hex;
        for (int i = 0; i < 6; ++i) {
          const double a = i * std::numbers::pi / 3;
          const QPointF at(32 + 9 * std::cos(a), 30 + 9 * std::sin(a));
          i ? hex.lineTo(at) : hex.moveTo(at);
        }
        hex.closeSubpath();
        return hex;
      }());
      break;
    }
    case ItemObject::Talisman:
      p.setPen(inkPen());
      p.setBrush(QColor(228, 196, 92));
      p.drawRect(QRectF(20, 6, 24, 52));
      p.setPen(QPen(toColor(kCinnabar), 1.8, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(32, 12), QPointF(32, 50));
      for (double y : {18.0, 28.0, 38.0}) p.drawLine(QPointF(25, y), QPointF(39, y + 3));
      p.drawEllipse(QPointF(32, 46), 4, 4);
      break;
    case ItemObject::Taiji: taiji(p); break;
    case ItemObject::Orb: orb(p, c, true); break;
    case ItemObject::PillBottle: bottle(p, c, look.accent, static_cast<int>(rng.next() % 3), look.name.left(1)); break;
    case ItemObject::Gourd: gourd(p, c); break;
    case ItemObject::Vial:
      paintSoftGlow(p, QPointF(32, 40), 22, toColor(kJadeLight), 150);
      p.setPen(inkPen());
      p.setBrush(QColor(200, 230, 235, 200));
      p.drawPath(rounded(QRectF(24, 16, 16, 40), 7));
      p.setBrush(mix(c, toColor(kJadeLight), 0.5));
      p.drawPath(rounded(QRectF(25, 32, 14, 23), 6));
      p.setBrush(look.accent);
      p.drawRect(QRectF(26, 9, 12, 8));
      break;
    case ItemObject::Powder:
      p.setPen(inkPen());
      p.setBrush(toColor(kPaper));
      p.drawPolygon(QPolygonF({QPointF(6, 40), QPointF(32, 20), QPointF(58, 40), QPointF(32, 58)}));
      p.setBrush(c);
      p.drawEllipse(QPointF(32, 38), 14, 7);
      p.setBrush(c.lighter(130));
      p.drawEllipse(QPointF(32, 35), 8, 4);
      break;
    case ItemObject::Pills:
    case ItemObject::Core: orb(p, c, object == ItemObject::Core); break;
    case ItemObject::Token:
      p.setPen(inkPen());
      p.setBrush(sheen(QPointF(16, 8), QPointF(48, 56), look.accent));
      p.drawPath(rounded(QRectF(16, 10, 32, 44), 6));
      p.setBrush(c);
      p.drawEllipse(QPointF(32, 32), 10, 10);
      p.setBrush(toColor(kCinnabar));
      p.drawRect(QRectF(29, 4, 6, 7));
      break;
    case ItemObject::Herb: herb(p, c, rng); break;
    case ItemObject::Mushroom:
      p.setPen(inkPen());
      p.setBrush(toColor(kPaperDim));
      p.drawPath(rounded(QRectF(27, 30, 10, 26), 4));
      p.setBrush(sheen(QPointF(8, 10), QPointF(56, 36), c));
      p.drawChord(QRectF(8, 12, 48, 40), 0, 180 * 16);
      p.setPen(QPen(c.lighter(150), 1.2));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(16, 20, 32, 26), 20 * 16, 140 * 16);
      break;
    case ItemObject::Pelt: {
      QPainterPath h;
      h.moveTo(14, 12);
      h.quadTo(32, 18, 50, 12);
      h.quadTo(46, 30, 56, 50);
      h.quadTo(32, 44, 8, 50);
      h.quadTo(18, 30, 14, 12);
      p.setPen(inkPen());
      p.setBrush(sheen(QPointF(8, 12), QPointF(56, 50), c));
      p.drawPath(h);
      p.setPen(QPen(c.darker(170), 1.4, Qt::SolidLine, Qt::RoundCap));
      for (double x = 20; x < 46; x += 8) p.drawLine(QPointF(x, 22), QPointF(x + 3, 36));
      break;
    }
    case ItemObject::Ore: rockPile(p, c, rng, false); break;
    case ItemObject::Sand:
      p.setPen(inkPen());
      p.setBrush(toColor(kInkSoft));
      p.drawEllipse(QPointF(32, 46), 24, 8);
      p.setBrush(c);
      p.drawChord(QRectF(14, 26, 36, 36), 0, 180 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(toColor(kPaper));
      for (int i = 0; i < 9; ++i) p.drawEllipse(QPointF(rng.range(18, 46), rng.range(30, 42)), 1.2, 1.2);
      break;
    case ItemObject::Scale: {
      QPainterPath s;
      s.moveTo(32, 8);
      s.cubicTo(56, 20, 52, 48, 32, 58);
      s.cubicTo(12, 48, 8, 20, 32, 8);
      p.setPen(inkPen());
      p.setBrush(sheen(QPointF(10, 8), QPointF(54, 58), c));
      p.drawPath(s);
      p.setPen(QPen(c.lighter(160), 1.4));
      p.setBrush(Qt::NoBrush);
      for (double r : {10.0, 18.0}) p.drawArc(QRectF(32 - r, 44 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
      break;
    }
    case ItemObject::Card:
      card(p, c, look.name.left(1) == QStringLiteral("改") ? QStringLiteral("名") : look.name.left(1));
      break;
    case ItemObject::Letter:
      letter(p, look.name.contains(QStringLiteral("婚")) ? toColor(kCinnabar) : toColor(kPaperDim), true);
      break;
    case ItemObject::Scroll: scroll(p, mix(toColor(kPaper), c, 0.3), c.darker(140), rng.range(-40, 20)); break;
    case ItemObject::Book: book(p, c, look.name, look.name.contains(QStringLiteral("无字"))); break;
    case ItemObject::TornPage: tornPage(p, mix(toColor(kPaper), c, 0.1), rng); break;
    case ItemObject::GiftBox:
      p.setPen(inkPen());
      p.setBrush(sheen(QPointF(10, 24), QPointF(54, 58), c));
      p.drawRect(QRectF(10, 26, 44, 30));
      p.drawRect(QRectF(8, 20, 48, 8));
      p.setBrush(look.accent);
      p.drawRect(QRectF(29, 20, 6, 36));
      p.drawEllipse(QRectF(18, 10, 14, 11));
      p.drawEllipse(QRectF(32, 10, 14, 11));
      break;
    case ItemObject::Chest: chest(p, c, look.accent, look.rarity >= 3); break;
    case ItemObject::StonePouch:
      pouch(p, c, look.accent, QString());
      p.setPen(inkPen(1));
      p.setBrush(toColor(kJadeLight));
      for (const QPointF& at : {QPointF(24, 50), QPointF(40, 52), QPointF(32, 55)}) p.drawEllipse(at, 5, 3.5);
      break;
    case ItemObject::Pouch: pouch(p, c, look.accent, QStringLiteral("福")); break;
    case ItemObject::RedEnvelope:
      p.setPen(inkPen());
      p.setBrush(sheen(QPointF(14, 6), QPointF(50, 58), toColor(kCinnabar)));
      p.drawPath(rounded(QRectF(14, 6, 36, 52), 3));
      p.setBrush(toColor(kCinnabar).darker(120));
      p.drawChord(QRectF(14, -8, 36, 30), 180 * 16, 180 * 16);
      p.setBrush(toColor(kGold));
      p.drawEllipse(QPointF(32, 22), 6, 6);
      break;
    case ItemObject::Palm: palm(p, c); break;
    case ItemObject::Lightning: lightning(p, c); break;
    case ItemObject::Bell: bell(p, c); break;
    case ItemObject::Aura: aura(p, c, rng); break;
    case ItemObject::Footprints: footprints(p, c); break;
    case ItemObject::Wisp: wisp(p, c); break;
    case ItemObject::Leaf: leaf(p, c); break;
    case ItemObject::Claw: claw(p, c, rng); break;
    case ItemObject::BloodDrop: bloodDrop(p); break;
    case ItemObject::Flame: flame(p, c); break;
    case ItemObject::Cloud: cloud(p, c); break;
  }
}

}  // namespace qinglan::resources
