#include "resources/item_icons.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "resources/ink_brush.h"

namespace qinglan::resources {
namespace {

using namespace palette;

QPainterPath polygon(int corners, double radius, double rotation) {
  QPainterPath path;
  for (int i = 0; i < corners; ++i) {
    const double a = rotation + i * 2 * std::numbers::pi / corners;
    const QPointF at(32 + std::cos(a) * radius, 32 + std::sin(a) * radius);
    if (i == 0)
      path.moveTo(at);
    else
      path.lineTo(at);
  }
  path.closeSubpath();
  return path;
}

// 1 elixir: a round pill; 2 treasure: a diamond; 3 material: a square stone;
// 4 manual: a hanging scroll; 5 box: a chest; 6 pouch: a tied bag; anything
// else (skills, techniques): a hexagonal seal.
QPainterPath kindOutline(const std::string& kind) {
  QPainterPath path;
  if (kind == "1") {
    path.addEllipse(QPointF(32, 32), 27, 27);
  } else if (kind == "2") {
    path.addPath(polygon(4, 30, -std::numbers::pi / 2));
  } else if (kind == "3") {
    path.addRoundedRect(QRectF(7, 7, 50, 50), 9, 9);
  } else if (kind == "4") {
    path.addRect(QRectF(12, 8, 40, 48));
    path.addRoundedRect(QRectF(8, 4, 48, 7), 3, 3);
    path.addRoundedRect(QRectF(8, 53, 48, 7), 3, 3);
    path.setFillRule(Qt::WindingFill);
  } else if (kind == "5") {
    path.moveTo(6, 28);
    path.quadTo(32, 6, 58, 28);
    path.lineTo(58, 56);
    path.lineTo(6, 56);
    path.closeSubpath();
  } else if (kind == "6") {
    path.moveTo(22, 14);
    path.lineTo(42, 14);
    path.lineTo(38, 20);
    path.quadTo(60, 30, 54, 52);
    path.quadTo(32, 62, 10, 52);
    path.quadTo(4, 30, 26, 20);
    path.closeSubpath();
  } else {
    path.addPath(polygon(6, 29, 0));
  }
  return path;
}

QColor edgeColour(const ItemArt& item) {
  if (item.kind == "2") {
    if (item.slot == "武器") return toColor(kCinnabar);
    if (item.slot == "服饰") return toColor(kJade);
    if (item.slot == "特殊") return toColor(kGold);
  }
  return mix(toColor(kRarity[item.rarity]), toColor(kInk), 0.25);
}

QString firstCharacter(const std::string& name) {
  const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).trimmed();
  if (text.isEmpty()) return QStringLiteral("物");
  if (text.at(0).isHighSurrogate() && text.size() > 1) return text.left(2);
  return text.left(1);
}

QImage paintIcon(const ItemArt& item) {
  QImage image(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPainterPath outline = kindOutline(item.kind);
    const QColor rarity = toColor(kRarity[item.rarity]);
    QRadialGradient fill(QPointF(26, 22), 44);
    fill.setColorAt(0, mix(rarity, toColor(kPaper), 0.45));
    fill.setColorAt(0.7, rarity);
    fill.setColorAt(1, mix(rarity, toColor(kInk), 0.45));
    p.setBrush(fill);
    p.setPen(QPen(edgeColour(item), item.kind == "2" ? 3.5 : 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(outline);
    if (item.kind == "5") {  // the chest's lid seam and clasp
      p.setPen(QPen(toColor(kInk, 200), 2));
      p.drawLine(QPointF(7, 32), QPointF(57, 32));
      p.setPen(Qt::NoPen);
      p.setBrush(toColor(kGold));
      p.drawRect(QRectF(28, 28, 8, 9));
    }
    if (item.rarity >= 3) {  // rare things shimmer
      p.setPen(Qt::NoPen);
      p.setBrush(toColor(kPaper, 200));
      p.drawEllipse(QPointF(18, 16), 2.5, 2.5);
      p.drawEllipse(QPointF(48, 46), 1.8, 1.8);
    }
    const QString ch = firstCharacter(item.name);
    p.setFont(brushFont(30));
    const QRectF box(0, item.kind == "5" ? 6 : 1, kIconSide, kIconSide);
    p.setPen(toColor(kInk, 170));
    p.drawText(box.translated(1.5, 1.5), Qt::AlignCenter, ch);
    p.setPen(toColor(kPaper));
    p.drawText(box, Qt::AlignCenter, ch);
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage paintItemIcon(const ItemArt& item) { return paintIcon(item); }

QImage paintSharedBoxIcon() {
  ItemArt box;
  box.id = "5";
  box.name = "宝";
  box.kind = "5";
  box.rarity = 2;
  return paintIcon(box);
}

}  // namespace qinglan::resources
