#pragma once
// The two cloud layers drifting left behind every window: 3072 pixels wide
// over a 1024-pixel window, the first 1 and the second 2 pixels per tick, and
// back to 0 once a layer's left edge has passed -2048.

namespace qinglan {

inline constexpr int kCloudWidth = 3072;
inline constexpr int kCloudHeight = 768;
inline constexpr int kCloudWrapEdge = -2048;
// The pack's layers repeat every 1024 columns (a window's width), so only
// that much of each is held; a layer repeating every 2048 works as well.
inline constexpr int kCloudRepeat = 1024;
inline constexpr int kCloudTickMs = 40;

struct CloudLayers {
  int firstLeft = 0;
  int secondLeft = 0;
  friend bool operator==(const CloudLayers&, const CloudLayers&) = default;
};

// One tick of 时钟_云特效: wrap the layers past the edge, then move them.
void cloudTick(CloudLayers& layers);

// What decides whether anyone can see the clouds move.
struct CloudSight {
  bool visible = false;  // shown: not hidden by the boss key or into the tray
  bool minimised = false;
  bool exposed = false;  // the window system shows some of it (not covered, not unmapped)
};

// The clouds' timer ticks only while they can be seen: moving them where
// nobody looks costs a repaint a tick for nothing.
bool cloudsSeen(const CloudSight& sight);

}  // namespace qinglan
