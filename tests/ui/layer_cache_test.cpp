#include "ui/layer_cache.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "support/ui_driver.h"

namespace qinglan {
namespace {

TEST(LayerCache, ChoosesThePictureUntilTheLayerKeepsChanging) {
  // Each step: whether the layer was unchanged since the last paint, and the draw expected.
  struct Step {
    bool unchanged;
    LayerDraw expected;
  };
  std::vector<Step> steps = {
      {false, LayerDraw::NewPicture},                                  // first paint
      {true, LayerDraw::FromPicture},                                  // a cloud tick
      {false, LayerDraw::NewPicture},                                  // a row added
      {false, LayerDraw::NewPicture},                                  // the list scrolled to it
      {true, LayerDraw::FromPicture}, {false, LayerDraw::NewPicture},  // an animation starts...
      {false, LayerDraw::NewPicture}, {false, LayerDraw::NewPicture},
      {false, LayerDraw::Directly},  // ...and is drawn directly from the fourth change on
  };
  for (int i = 1; i < kLayerDirectPaints; ++i) steps.push_back({true, LayerDraw::Directly});
  steps.push_back({false, LayerDraw::NewPicture});  // then tried again
  steps.push_back({true, LayerDraw::FromPicture});
  LayerCacheState state;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    state.pictureCurrent = steps[i].unchanged;
    EXPECT_EQ(nextLayerDraw(state), steps[i].expected) << "step " << i;
  }
}

// A plain colour, counting its paints.
class Swatch : public QWidget {
 public:
  Swatch(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {}
  void setColour(QColor colour) {
    colour_ = colour;
    update();
  }
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    QPainter(this).fillRect(rect(), colour_);
  }

 private:
  QColor colour_;
};

TEST(LayerCache, RedrawsTheLayerOnlyWhenItChanges) {
  QWidget window;
  window.resize(120, 60);
  auto* ground = new Swatch(Qt::darkBlue, &window);  // what lies under the layer: the sky
  ground->setGeometry(window.rect());
  auto* layer = new QWidget(&window);
  layer->setGeometry(window.rect());
  auto* cache = new LayerCache(layer);
  layer->setGraphicsEffect(cache);
  auto* control = new Swatch(Qt::red, layer);
  control->setGeometry(10, 10, 30, 30);
  window.show();
  ASSERT_TRUE(test::waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
  window.repaint();
  const int drawn = cache->picturesDrawn();
  const int controlPaints = control->paints;
  ASSERT_GE(drawn, 1);

  // Only what lies under the layer changes: the picture is drawn again as it was.
  for (QColor sky : {QColor(Qt::darkGreen), QColor(Qt::darkCyan)}) {
    ground->setColour(sky);
    window.repaint();
    EXPECT_EQ(cache->picturesDrawn(), drawn);
    EXPECT_EQ(control->paints, controlPaints);
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixelColor(80, 30), sky);
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::red));
  }

  // A control of the layer changes: the layer is drawn anew, never the old picture.
  control->setColour(Qt::yellow);
  window.repaint();
  EXPECT_GT(cache->picturesDrawn(), drawn);
  const QImage shown = window.grab().toImage();
  EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::yellow));
  EXPECT_EQ(shown.pixelColor(80, 30), QColor(Qt::darkCyan));
}

}  // namespace
}  // namespace qinglan
