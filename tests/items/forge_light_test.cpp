// The forge's light effect step by step for the 150-pixel slot: the glow
// shrinks from 1024 to 144 in 110 steps while it brightens to 240 and the
// slot shakes, fades by 15 to 30, then grows by 30 to 324 in six steps,
// fades to 16 or less and ends with the slot exactly centred.

#include "items/forge_light.h"

#include <gtest/gtest.h>

#include <vector>

#include "protocol/random.h"

namespace qinglan {
namespace {

constexpr int kLeft = 400, kTop = 236, kSide = 150;
constexpr LightPoint kCentred{kLeft, kTop};

struct Step {
  int size;
  int opacity;
  bool glowPlaced;
  std::optional<LightPoint> slotAt;
  bool finished;
};

// Runs the effect to its end (at most `limit` steps).
std::vector<Step> run(ForgeLight& light, Random& random, int limit = 1000) {
  std::vector<Step> steps;
  while (static_cast<int>(steps.size()) < limit) {
    const LightStep s = stepForgeLight(light, random);
    steps.push_back({light.size, light.opacity, s.glowPlaced, s.slotAt, s.finished});
    if (s.finished) break;
  }
  return steps;
}

// The shaking offsets of step k (1-based): a pattern over the whole range.
int dxOf(int k) { return k % 11 - 5; }
int dyOf(int k) { return 5 - (k * 3) % 11; }

TEST(ForgeLight, StartsLargeAndDarkCentredOnTheSlot) {
  const ForgeLight light = startForgeLight(kLeft, kTop, kSide, kSide);
  EXPECT_EQ(light.size, 1024);
  EXPECT_EQ(light.opacity, 0);
  EXPECT_EQ(light.phase, ForgeLight::Phase::Shrinking);
  EXPECT_EQ(light.centreX, 475);
  EXPECT_EQ(light.centreY, 311);
  EXPECT_EQ(light.left(), 475 - 512);
  EXPECT_EQ(light.top(), 311 - 512);
}

TEST(ForgeLight, TheWholeSequenceForAHundredAndFiftyPixelSlot) {
  ForgeLight light = startForgeLight(kLeft, kTop, kSide, kSide);
  ScriptedRandom random;
  for (int k = 1; k <= 110; ++k) {
    random.push(dxOf(k));
    random.push(dyOf(k));
  }
  random.push(99);  // drawn by nobody: the shaking stops with the shrinking
  const std::vector<Step> steps = run(light, random);
  ASSERT_EQ(steps.size(), 110u + 13 + 1 + 5 + 5 + 1);

  // Shrinking: 8 a step to 144, brightening by 10 up to 240, the slot
  // shaken anew each step. The 110th step reaches 144 and starts the fade.
  for (int k = 1; k <= 110; ++k) {
    const Step& s = steps[static_cast<std::size_t>(k - 1)];
    SCOPED_TRACE(k);
    EXPECT_EQ(s.size, 1024 - 8 * k);
    EXPECT_EQ(s.opacity, k < 110 ? std::min(10 * k, 240) : 225);
    EXPECT_TRUE(s.glowPlaced);
    ASSERT_TRUE(s.slotAt);
    EXPECT_EQ(*s.slotAt, (LightPoint{kLeft + dxOf(k), kTop + dyOf(k)}));
  }
  EXPECT_EQ(steps[109].size, 144);

  // Fading at 144 by 15 down to 30; the slot left where the last shake put it.
  std::size_t i = 110;
  for (int opacity = 210; opacity >= 30; opacity -= 15, ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].size, 144);
    EXPECT_EQ(steps[i].opacity, opacity);
    EXPECT_FALSE(steps[i].glowPlaced);
    EXPECT_FALSE(steps[i].slotAt);
  }

  // The turn: the slot exactly centred, and the first growing step at once.
  EXPECT_EQ(steps[i].slotAt, kCentred);
  EXPECT_EQ(steps[i].size, 174);
  EXPECT_EQ(steps[i].opacity, 15);
  EXPECT_EQ(light.phase, ForgeLight::Phase::Growing);
  ++i;
  for (int size = 204, opacity = 30; size <= 324; size += 30, opacity += 15, ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].size, size);
    EXPECT_EQ(steps[i].opacity, opacity);
    EXPECT_TRUE(steps[i].glowPlaced);
    EXPECT_FALSE(steps[i].slotAt) << "no shaking while growing";
  }

  // Grown to 324 (at least twice the slot): fading by 15 until 16 or less.
  for (int opacity = 75; opacity >= 15; opacity -= 15, ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].size, 324);
    EXPECT_EQ(steps[i].opacity, opacity);
    EXPECT_FALSE(steps[i].finished);
  }
  EXPECT_TRUE(steps[i].finished);
  EXPECT_EQ(steps[i].opacity, 0);
  EXPECT_EQ(i, steps.size() - 1);
  EXPECT_EQ(random.between(0, 100), 99) << "two offsets a shrinking step, none after";
}

TEST(ForgeLight, OffsetsStayWithinFivePixels) {
  ForgeLight light = startForgeLight(kLeft, kTop, kSide, kSide);
  ScriptedRandom random;
  for (int k = 0; k < 110; ++k) {
    random.push(k % 2 ? 40 : -40);  // out of range: the source keeps to what it is asked
    random.push(k % 2 ? -40 : 40);
  }
  for (const Step& s : run(light, random)) {
    if (!s.slotAt) continue;
    EXPECT_LE(std::abs(s.slotAt->x - kLeft), 5);
    EXPECT_LE(std::abs(s.slotAt->y - kTop), 5);
  }
}

}  // namespace
}  // namespace qinglan
