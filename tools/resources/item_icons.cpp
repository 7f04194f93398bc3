#include "resources/item_icons.h"

#include <QPainter>
#include <QRadialGradient>

#include "resources/ink_brush.h"
#include "resources/item_objects.h"

namespace qinglan::resources {
namespace {

using namespace palette;

struct Tone {
  const char* word;
  QColor colour;
};

// Materials a name tells; any other item takes a tone from its name's digest.
const Tone kTones[] = {
    {"木", QColor(150, 106, 64)},    {"玄铁", QColor(72, 82, 92)},  {"铁", QColor(96, 104, 112)},
    {"青", QColor(96, 160, 170)},    {"紫", QColor(120, 90, 170)},  {"轩辕", QColor(212, 172, 88)},
    {"金", QColor(212, 172, 88)},    {"布", QColor(196, 184, 160)}, {"云锦", QColor(92, 128, 168)},
    {"天蚕", QColor(236, 232, 220)}, {"龟", QColor(90, 120, 96)},   {"风", QColor(150, 210, 200)},
    {"血", QColor(178, 58, 46)},     {"灵芝", QColor(168, 84, 60)}, {"皮毛", QColor(168, 128, 84)},
    {"星辰", QColor(70, 84, 150)},   {"龙", QColor(60, 150, 130)},  {"灵", QColor(110, 190, 170)},
};
QColor toneOf(const ItemArt& item, Rng& rng) {
  for (const Tone& tone : kTones)
    if (item.name.find(tone.word) != std::string::npos) return tone.colour;
  // Muted, like mineral pigments, in any hue.
  return QColor::fromHsv(static_cast<int>(rng.next() % 360), 100 + static_cast<int>(rng.next() % 60),
                         150 + static_cast<int>(rng.next() % 50));
}

QImage paintIcon(const ItemArt& item, int scale) {
  QImage image(kIconSide * scale, kIconSide * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    Rng rng(seedFromName(item.name));
    const QColor rarity = toColor(kRarity[item.rarity]);
    // A halo of the rarity's colour behind the thing itself.
    QRadialGradient halo(QPointF(32, 32), 31);
    halo.setColorAt(0, QColor(rarity.red(), rarity.green(), rarity.blue(), 110));
    halo.setColorAt(0.7, QColor(rarity.red(), rarity.green(), rarity.blue(), 45));
    halo.setColorAt(1, QColor(rarity.red(), rarity.green(), rarity.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(32, 32), 31, 31);
    const QString name = QString::fromUtf8(item.name.data(), static_cast<qsizetype>(item.name.size())).trimmed();
    const ObjectLook look{toneOf(item, rng), mix(rarity, toColor(kGold), 0.35), name, item.rarity, &rng};
    p.save();
    paintObject(p, objectOf(item), look);
    p.restore();
    if (item.rarity >= 3) {  // rare things glint
      p.setPen(Qt::NoPen);
      p.setBrush(toColor(kPaper, 230));
      for (const QPointF& at : {QPointF(12, 12), QPointF(52, 48)}) {
        p.drawPolygon(QPolygonF({at + QPointF(0, -4), at + QPointF(1, -1), at + QPointF(4, 0), at + QPointF(1, 1),
                                 at + QPointF(0, 4), at + QPointF(-1, 1), at + QPointF(-4, 0), at + QPointF(-1, -1)}));
      }
    }
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage paintItemIcon(const ItemArt& item, int scale) { return paintIcon(item, scale); }

QImage paintSharedBoxIcon(int scale) {
  ItemArt box;
  box.id = "5";
  box.name = "宝箱";
  box.kind = "5";
  box.rarity = 2;
  return paintIcon(box, scale);
}

}  // namespace qinglan::resources
