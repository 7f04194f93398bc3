#include "ui/placement.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "ui/controls.h"

namespace qinglan {
namespace {

const QRect kMain{0, 0, 1024, 768};
// The game screen's side buttons and one of its bottom buttons.
const QRect kSideColumn{952, 196, 60, 284};
const QRect kBottomButton{414, 670, 78, 78};

struct PlaceCase {
  const char* what;
  QRect wanted;
  std::vector<QRect> keepClear;
  QRect expected;
};

TEST(PlaceClear, InsideTheMainWindowAndOffTheControlsInUse) {
  const PlaceCase cases[] = {
      {"a clear place is kept", {100, 100, 194, 250}, {kSideColumn}, {100, 100, 194, 250}},
      {"off the bottom moves up into the window", {300, 600, 194, 250}, {}, {300, 518, 194, 250}},
      {"off the right edge moves left", {900, 100, 194, 250}, {}, {830, 100, 194, 250}},
      {"off the top-left corner moves in", {-20, -30, 100, 50}, {}, {0, 0, 100, 50}},
      {"a tooltip over its hovered cell goes beside it",
       {160, 200, 194, 250},
       {{134, 236, 56, 74}},
       {194, 200, 194, 250}},
      {"the teammate card steps left of the side buttons",
       {754, 245, 220, 336},
       {kSideColumn, kBottomButton},
       {728, 245, 220, 336}},
      {"a hovered cell at the right edge: the nearest clear place is below it",
       {930, 300, 194, 250},
       {{900, 320, 56, 74}},
       {830, 398, 194, 250}},
      {"a window lower than the bottom buttons sits above them",
       {308, 430, 401, 251},
       {kBottomButton},
       {308, 415, 401, 251}},
      {"larger than the window: top-left corner on the window's", {50, 50, 2000, 1000}, {}, {0, 0, 2000, 1000}},
  };
  for (const PlaceCase& c : cases) {
    EXPECT_EQ(placeClear(kMain, c.wanted, c.keepClear), c.expected) << c.what;
  }
}

TEST(PlaceClear, WithNoClearPlaceCoversTheLeast) {
  // Two controls fill the narrow window but for a strip on the right.
  const QRect bounds{0, 0, 300, 100};
  const std::vector<QRect> keepClear{{0, 0, 120, 100}, {124, 0, 120, 100}};
  const QRect placed = placeClear(bounds, {0, 0, 80, 100}, keepClear);
  EXPECT_EQ(placed, QRect(220, 0, 80, 100));
}

TEST(PlaceClear, MarkedControlsOfTheTopLevelAreKeptClear) {
  QWidget main;
  main.resize(1024, 768);
  QPushButton* side = makeButton(&main, "按钮_修行消息", "修行", kSideColumn);
  markKeepClear(*side);
  makeButton(&main, "按钮_未标记", "", {700, 245, 20, 20});  // unmarked: may be covered
  QWidget card(&main);
  card.resize(220, 336);
  EXPECT_EQ(clearOfMarkedControls(card, {754, 245}), QPoint(728, 245));
  side->hide();
  EXPECT_EQ(clearOfMarkedControls(card, {754, 245}), QPoint(754, 245));
}

}  // namespace
}  // namespace qinglan
