#pragma once
// One step of the forge's light put on screen: the glow's opacity and place,
// and the slot's shaking place. Shared by the forge window and the bench
// that keeps a step far below its 30 ms period.

#include "items/forge_light.h"

class QWidget;

namespace qinglan {

class PictureBox;

void showForgeLightStep(const ForgeLight& light, const LightStep& step, PictureBox& glow, QWidget& slot);

}  // namespace qinglan
