#include "shell/cloud_sky.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace qinglan {
namespace {

TEST(CloudSky, OpaqueCoverIsWhatHidesTheCloudsCompletely) {
  QWidget layer;
  layer.resize(400, 300);
  auto opaque = [](QWidget* parent, QRect geometry) {
    auto* w = new QWidget(parent);
    w->setGeometry(geometry);
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    return w;
  };
  auto* panel = new QWidget(&layer);  // translucent: the clouds show through
  panel->setGeometry(50, 50, 200, 100);
  opaque(panel, {10, 10, 40, 40});     // the chat page's place
  opaque(panel, {180, 60, 100, 100});  // sticks out of its panel: only the inside hides anything
  opaque(&layer, {300, 0, 200, 50})->setObjectName("past the layer's edge");
  opaque(&layer, {0, 250, 50, 50})->hide();
  auto* window = opaque(&layer, {0, 200, 30, 30});  // a window of its own is not in the layer
  window->setWindowFlag(Qt::Window);

  const QRegion expected = QRegion(60, 60, 40, 40) | QRegion(230, 110, 20, 40) | QRegion(300, 0, 100, 50);
  EXPECT_EQ(opaqueCoverOf(layer), expected);
}

}  // namespace
}  // namespace qinglan
