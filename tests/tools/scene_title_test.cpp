#include <gtest/gtest.h>

#include "resources/scene_title.h"
#include "resources/scenes.h"
#include "ui/scene_layout.h"

namespace qinglan::resources {
namespace {

QString titleOf(const SceneStyle& scene) {
  return QString::fromUtf8(scene.title.data(), qsizetype(scene.title.size()));
}

void expectClearOfItsControls(const SceneStyle& scene) {
  const std::vector<QRect> controls = layout::sceneControls(scene.backdrop);
  const auto place = placeTitle(titleOf(scene), controls);
  ASSERT_TRUE(place) << scene.backdrop;
  EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(layout::kScreen)).contains(place->box)) << scene.backdrop;
  EXPECT_GE(place->pixelSize, 36) << scene.backdrop;
  for (const QRect& control : controls)
    EXPECT_FALSE(place->box.intersects(QRectF(control)))
        << scene.backdrop << " title " << place->box.x() << "," << place->box.y() << " under control " << control.x()
        << "," << control.y();
}

TEST(SceneTitle, EveryScenesNameLiesClearOfThatScenesControls) {
  for (const SceneStyle& scene : backdropScenes()) expectClearOfItsControls(scene);
  expectClearOfItsControls(tribulationScene());
}

TEST(SceneTitle, TheBossAndTheSettingsNoLongerShareACorner) {
  // The dragon's name once stood under 设置 and the side buttons.
  for (std::string_view name : {"龙_背景", "凤_背景", "钱万宝_背景", "背景_1"}) {
    const auto place = placeTitle(QStringLiteral("龙"), layout::sceneControls(name));
    ASSERT_TRUE(place);
    EXPECT_FALSE(place->box.intersects(QRectF(layout::kSettingsButton))) << name;
    for (int row = 0; row < layout::kSideCount; ++row)
      EXPECT_FALSE(place->box.intersects(QRectF(layout::sideButton(row)))) << name;
  }
}

TEST(SceneTitle, AControlOnTheFirstPlaceMovesTheTitleOnOrShrinksIt) {
  struct Case {
    const char* what;
    std::vector<QRect> controls;
    bool vertical;
    int largestSize;
  };
  const Case cases[] = {
      {"nothing in the way", {}, true, 80},
      {"a button low on the right", {QRect(950, 600, 50, 30)}, true, 56},
      {"the right column taken", {QRect(940, 480, 80, 280)}, false, 80},
      {"right and top taken", {QRect(940, 480, 80, 280), QRect(380, 40, 400, 100)}, true, 80},
  };
  for (const Case& c : cases) {
    const auto place = placeTitle(QStringLiteral("龙"), c.controls);
    ASSERT_TRUE(place) << c.what;
    EXPECT_EQ(place->vertical, c.vertical) << c.what;
    EXPECT_LE(place->pixelSize, c.largestSize) << c.what;
    for (const QRect& control : c.controls) EXPECT_FALSE(place->box.intersects(QRectF(control))) << c.what;
  }
  const std::vector<QRect> everywhere{QRect(0, 0, 1024, 768)};
  EXPECT_FALSE(placeTitle(QStringLiteral("龙"), everywhere));
}

}  // namespace
}  // namespace qinglan::resources
