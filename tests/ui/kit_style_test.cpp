#include "ui/kit_style.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>

#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/skin.h"

namespace qinglan {
namespace {

// Pixels near the colour within the rectangle.
int pixelsLike(const QImage& image, const QRect& area, const QColor& colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) <
          40)
        ++count;
    }
  return count;
}

QImage drawn(QWidget& widget) {
  widget.ensurePolished();
  return widget.grab().toImage();
}

TEST(KitStyle, ATickedBoxShowsATickAndAnEmptyOneNone) {
  QWidget window;
  applySkin(window);
  QCheckBox* box = makeCheckBox(&window, "选择框_男修", "男修", {0, 0, 80, 24});
  const QRect indicator(0, 0, 18, 24);
  const QColor tick = toColor(palette::kTextLight);
  box->setChecked(false);
  const int empty = pixelsLike(drawn(*box), indicator, tick);
  box->setChecked(true);
  const int ticked = pixelsLike(drawn(*box), indicator, tick);
  EXPECT_EQ(empty, 0);
  EXPECT_GT(ticked, 6) << "a mark, not only a filled square";
}

TEST(DropDown, ShowsItsArrow) {
  QWidget window;
  applySkin(window);
  QComboBox* zones = makeDropDown(&window, "组合框_大区", {0, 0, 160, 30});
  zones->addItem(QStringLiteral("苍澜界"));
  const QImage image = drawn(*zones);
  EXPECT_GT(pixelsLike(image, QRect(130, 0, 30, 30), toColor(palette::kGold)), 6);
}

}  // namespace
}  // namespace qinglan
