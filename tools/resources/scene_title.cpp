#include "resources/scene_title.h"

#include <array>

namespace qinglan::resources {
namespace {

constexpr double kStep = 1.08;  // advance per character, in pixel sizes
constexpr double kSeal = 0.5;   // the seal's side
constexpr double kSealGap = 0.15;
constexpr int kMargin = 8;  // air between lettering and a control

struct Slot {
  QPointF start;
  bool vertical;
  double limit;  // the last usable y (vertical) or x (horizontal)
};

// Under the side buttons on the right, then across the top between the
// header and the scene's own buttons, then down the left edge.
constexpr std::array kSlots{
    Slot{{976, 494}, true, 730},
    Slot{{392, 88}, false, 770},
    Slot{{56, 172}, true, 600},
};
constexpr std::array kSizes{80, 72, 64, 56, 48, 44, 40, 36};

}  // namespace

QRectF titleBox(int characters, QPointF start, bool vertical, int pixelSize) {
  const double run = characters * pixelSize * kStep + pixelSize * (kSealGap + kSeal);
  if (vertical) return {start.x() - pixelSize * 0.5, start.y(), double(pixelSize), run};
  return {start.x(), start.y() - pixelSize * 0.5, run, double(pixelSize)};
}

std::optional<TitlePlacement> placeTitle(const QString& title, std::span<const QRect> controls) {
  const int characters = static_cast<int>(title.size());
  for (const Slot& slot : kSlots) {
    for (int size : kSizes) {
      const QRectF box = titleBox(characters, slot.start, slot.vertical, size);
      if ((slot.vertical ? box.bottom() : box.right()) > slot.limit) continue;
      bool clear = true;
      for (const QRect& control : controls)
        if (box.intersects(QRectF(control).adjusted(-kMargin, -kMargin, kMargin, kMargin))) clear = false;
      if (clear) return TitlePlacement{slot.start, slot.vertical, size, box};
    }
  }
  return std::nullopt;
}

}  // namespace qinglan::resources
