#include "items/forge_light_view.h"

#include <QWidget>

#include "ui/picture_box.h"

namespace qinglan {

void showForgeLightStep(const ForgeLight& light, const LightStep& step, PictureBox& glow, QWidget& slot) {
  glow.setOpacity(light.opacity);
  if (step.glowPlaced) glow.setGeometry(light.left(), light.top(), light.size, light.size);
  if (step.slotAt) slot.move(step.slotAt->x, step.slotAt->y);
}

}  // namespace qinglan
