#pragma once
// Pictures of the main window and the forge: the two drifting cloud layers,
// the frame, the tray icon and the forge's glow.

#include <QImage>

namespace qinglan::resources {

inline constexpr int kCloudWidth = 3072;
inline constexpr int kCloudHeight = 768;
// The window scrolls a layer from 0 to -2048 and jumps back, so the picture
// must repeat every 2048 columns; it repeats every 1024 (a window's width),
// so the client holds a third of it.
inline constexpr int kCloudPeriod = 1024;

// layer 1 is the slow, far one; layer 2 the fast, near one.
QImage paintCloudLayer(int layer);
QImage paintFrame();                 // 1024 × 768, transparent inside the border
QImage paintAppIcon(int side = 64);  // side × side, drawn as at 64
QImage paintGlow(int side);          // square, transparent beyond the light

}  // namespace qinglan::resources
