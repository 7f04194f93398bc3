#include "ui/page_cover.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace qinglan {
namespace {

// A client window shaped like the game screen: a panel holding the page's
// place, a window laid over part of it, the frame over everything.
struct ClientTree {
  ClientTree() {
    client.resize(1024, 768);
    below = new QWidget(&client);
    below->setGeometry(0, 0, 1024, 768);
    screen = new QWidget(&client);
    screen->setGeometry(0, 0, 1024, 768);
    panel = new QWidget(screen);
    panel->setGeometry(10, 196, 936, 420);
    place = new QWidget(panel);
    place->setGeometry(2, 2, 932, 416);
    sideButton = new QWidget(screen);
    sideButton->setGeometry(952, 196, 60, 32);
    bag = new QWidget(&client);
    bag->setGeometry(122, 157, 615, 478);
    frame = new QWidget(&client);
    frame->setGeometry(0, 0, 1024, 768);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    client.show();
  }
  QWidget client;
  QWidget* below;
  QWidget* screen;
  QWidget* panel;
  QWidget* place;
  QWidget* sideButton;
  QWidget* bag;
  QWidget* frame;
};

TEST(PageCover, OnlyVisibleWidgetsStackedAboveCount) {
  ClientTree tree;
  // The bag alone: widgets below, beside (the side button), the frame and
  // the place's own parents do not cover it.
  EXPECT_EQ(widgetsAbove(*tree.place), std::vector<QRect>{QRect(122, 157, 615, 478)});

  tree.bag->hide();
  EXPECT_TRUE(widgetsAbove(*tree.place).empty()) << "a closed window covers nothing";

  tree.bag->show();
  tree.bag->lower();
  EXPECT_TRUE(widgetsAbove(*tree.place).empty()) << "a window lowered under the screen";

  auto* tooltip = new QWidget(tree.screen, Qt::ToolTip);
  tooltip->setGeometry(100, 300, 50, 20);
  tooltip->show();
  EXPECT_TRUE(widgetsAbove(*tree.place).empty()) << "windows of their own are stacked by the window system";

  auto* label = new QWidget(tree.panel);
  label->setGeometry(0, 0, 100, 20);
  label->show();
  EXPECT_EQ(widgetsAbove(*tree.place), std::vector<QRect>{QRect(10, 196, 100, 20)})
      << "a later child of the panel, in the window's coordinates";
}

TEST(PageCover, UncoveredPartInThePagesCoordinates) {
  const QRect page(12, 198, 932, 416);
  struct Case {
    const char* what;
    std::vector<QRect> above;
    QRegion expected;
  };
  const Case cases[] = {
      {"nothing above", {}, QRegion(0, 0, 932, 416)},
      {"beside the page", {QRect(952, 196, 60, 32)}, QRegion(0, 0, 932, 416)},
      {"the bag over its left part", {QRect(122, 157, 615, 478)}, QRegion(0, 0, 110, 416) + QRegion(725, 0, 207, 416)},
      {"all of it", {QRect(0, 0, 1024, 768)}, QRegion()},
  };
  for (const Case& c : cases) EXPECT_EQ(uncoveredPart(page, c.above), c.expected) << c.what;
}

}  // namespace
}  // namespace qinglan
