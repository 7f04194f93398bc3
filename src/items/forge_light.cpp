#include "items/forge_light.h"

#include "protocol/random.h"

namespace qinglan {

ForgeLight startForgeLight(int slotLeft, int slotTop, int slotWidth, int slotHeight) {
  ForgeLight light;
  light.centreX = slotLeft + slotWidth / 2;
  light.centreY = slotTop + slotHeight / 2;
  light.slotSize = slotWidth;
  return light;
}

LightStep stepForgeLight(ForgeLight& light, Random& random) {
  LightStep step;
  const int s = light.slotSize;
  const LightPoint centred{light.centreX - s / 2, light.centreY - s / 2};
  if (light.phase == ForgeLight::Phase::Shrinking) {
    if (s < light.size) {
      light.size -= ForgeLight::kShrink;
      step.glowPlaced = true;
      const int dx = random.between(-ForgeLight::kShake, ForgeLight::kShake);
      const int dy = random.between(-ForgeLight::kShake, ForgeLight::kShake);
      step.slotAt = LightPoint{centred.x + dx, centred.y + dy};
      if (light.opacity < 240) light.opacity += 10;
    }
    if (s >= light.size) {
      if (light.opacity <= 30) {
        light.phase = ForgeLight::Phase::Growing;
        light.opacity = 0;
        step.slotAt = centred;
      } else {
        light.opacity -= 15;
      }
    }
  }
  // Also in the step that turned the phase.
  if (light.phase == ForgeLight::Phase::Growing) {
    if (light.size >= 2 * s) {
      if (light.opacity <= 16) {
        light.opacity = 0;
        step.finished = true;
      } else {
        light.opacity -= 15;
      }
    } else {
      light.size += ForgeLight::kGrow;
      step.glowPlaced = true;
      if (light.opacity < 230) light.opacity += 15;
    }
  }
  return step;
}

}  // namespace qinglan
