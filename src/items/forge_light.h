#pragma once
// The forge's light effect as a plain state and one step per 30 ms tick:
// the glow shrinks onto the forge slot while the slot shakes and the glow
// brightens, fades, then flares outward and fades again; the step that
// ends it says so. Nothing here knows a widget: the window places the glow
// and the slot as each step says.

#include <optional>

namespace qinglan {

class Random;

struct ForgeLight {
  static constexpr int kStartSize = 1024;
  static constexpr int kShrink = 8;  // per step while shrinking
  static constexpr int kGrow = 30;   // per step while growing
  static constexpr int kShake = 5;   // the slot's offset, either way
  static constexpr int kPeriodMs = 30;

  enum class Phase { Shrinking, Growing };

  int centreX = 0;   // cx: the slot's centre in its container
  int centreY = 0;   // cy
  int slotSize = 0;  // S: the slot's width
  Phase phase = Phase::Shrinking;
  int size = kStartSize;  // L: the glow's width and height
  int opacity = 0;        // A: 0 to 255

  // The glow's top-left corner: centred on the slot.
  int left() const { return centreX - size / 2; }
  int top() const { return centreY - size / 2; }
};

struct LightPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const LightPoint&, const LightPoint&) = default;
};

// What one step changed besides the opacity.
struct LightStep {
  bool glowPlaced = false;           // place the glow at left(), top(), size
  std::optional<LightPoint> slotAt;  // the slot's new top-left
  bool finished = false;             // the effect is over: the opacity is 0
};

// A fresh effect around the slot at its resting place.
ForgeLight startForgeLight(int slotLeft, int slotTop, int slotWidth, int slotHeight);

// One tick. The shaking offsets come from `random`, anew for each step
// and only while the glow shrinks.
LightStep stepForgeLight(ForgeLight& light, Random& random);

}  // namespace qinglan
