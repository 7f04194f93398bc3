#include <gtest/gtest.h>

#include "protocol/random.h"
#include "shell/backdrop.h"
#include "shell/cloud_drift.h"
#include "shell/follow_table.h"
#include "shell/sign_off.h"

namespace qinglan {
namespace {

TEST(CloudDrift, FirstLayerWrapsAfterPassingTheEdge) {
  CloudLayers layers;
  for (int i = 0; i < 2048; ++i) cloudTick(layers);
  EXPECT_EQ(layers.firstLeft, -2048);
  cloudTick(layers);
  EXPECT_EQ(layers.firstLeft, -2049);
  cloudTick(layers);
  EXPECT_EQ(layers.firstLeft, -1);
}

TEST(CloudDrift, SecondLayerMovesTwiceAsFast) {
  CloudLayers layers;
  for (int i = 0; i < 1024; ++i) cloudTick(layers);
  EXPECT_EQ(layers.secondLeft, -2048);
  cloudTick(layers);
  EXPECT_EQ(layers.secondLeft, -2050);
  cloudTick(layers);
  EXPECT_EQ(layers.secondLeft, -2);
  // Neither layer ever uncovers more than the last column before it wraps.
  for (int i = 0; i < 10000; ++i) {
    cloudTick(layers);
    ASSERT_GE(layers.firstLeft + kCloudWidth, 1023);
    ASSERT_GE(layers.secondLeft + kCloudWidth, 1022);
    ASSERT_LE(layers.firstLeft, -1);
  }
}

TEST(CloudDrift, MovesOnlyWhereItCanBeSeen) {
  struct Case {
    const char* what;
    CloudSight sight;
    bool seen;
  };
  const Case cases[] = {
      {"on the screen", {.visible = true, .minimised = false, .exposed = true}, true},
      {"minimised", {.visible = true, .minimised = true, .exposed = false}, false},
      {"minimised, still mapped", {.visible = true, .minimised = true, .exposed = true}, false},
      {"boss key or tray", {.visible = false, .minimised = true, .exposed = false}, false},
      {"covered by another program", {.visible = true, .minimised = false, .exposed = false}, false},
      {"not yet shown", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(cloudsSeen(c.sight), c.seen) << c.what;
}

TEST(FollowTable, OffsetsFromTheMainWindowCorner) {
  const QRect main(100, 50, 1024, 768);
  struct Case {
    WindowId id;
    QPoint expected;
  };
  const Case cases[] = {
      {WindowId::Login, {100, 50}},
      {WindowId::GameScreen, {100, 50}},
      {WindowId::Alchemy, {100, 50}},
      {WindowId::CharacterSheet, {109, 195}},
      {WindowId::Bag, {222, 207}},
      {WindowId::Cultivation, {408, 480}},
      {WindowId::Skills, {408, 216}},
      {WindowId::Team, {468, 520}},
      {WindowId::Teammate, {100 + 1024 - 300 - 50, 295}},
  };
  for (const auto& c : cases) {
    auto at = followPosition(c.id, main, {300, 200});
    ASSERT_TRUE(at.has_value()) << static_cast<int>(c.id);
    EXPECT_EQ(*at, c.expected) << static_cast<int>(c.id);
  }
  for (WindowId stays :
       {WindowId::Main, WindowId::Settings, WindowId::Tooltip, WindowId::QuantityPrompt, WindowId::ScriptCheck})
    EXPECT_FALSE(followPosition(stays, main, {10, 10}).has_value());
}

TEST(BackdropPicture, RandomStillAndAnimated) {
  ScriptedRandom random{2, 7};
  EXPECT_EQ(backdropPicture("宗门_背景", false, false, random), "资源/背景/宗门_背景.jpg");
  EXPECT_EQ(backdropPicture("渡劫_背景", true, false, random), "资源/背景/渡劫_背景.gif");
  EXPECT_EQ(backdropPicture("宗门_背景", false, true, random), "资源/背景/背景_2.jpg");
  EXPECT_EQ(backdropPicture("", false, true, random), "资源/背景/背景_3.jpg");  // picks stay in 1..3
  EXPECT_EQ(backdropPicture("", false, false, random), "");
}

TEST(SignOffTime, TrailingZeroPartsAreLeftOut) {
  struct Case {
    DateTime at;
    const char* text;
  };
  const Case cases[] = {
      {{2024, 3, 5, 12, 3, 4}, "2024年3月5日12时3分4秒"}, {{2024, 3, 5, 0, 0, 4}, "2024年3月5日0时0分4秒"},
      {{2024, 3, 5, 12, 3, 0}, "2024年3月5日12时3分"},    {{2024, 3, 5, 0, 30, 0}, "2024年3月5日0时30分"},
      {{2024, 12, 31, 9, 0, 0}, "2024年12月31日9时"},     {{2024, 1, 1, 0, 0, 0}, "2024年1月1日"},
  };
  for (const auto& c : cases) EXPECT_EQ(signOffTimeText(c.at), c.text);
  EXPECT_EQ(signOffNotice("账号在别处登录", {2024, 1, 1, 0, 0, 0}), "账号在别处登录\n\n时间：2024年1月1日");
  // A zone's overlong reason is cut, and the time still shows.
  const QString notice = signOffNotice(QString(5000, QChar(u'因')), {2024, 1, 1, 0, 0, 0});
  EXPECT_TRUE(notice.endsWith(QStringLiteral("…\n\n时间：2024年1月1日")));
  EXPECT_LT(notice.size(), 200);
}

}  // namespace
}  // namespace qinglan
