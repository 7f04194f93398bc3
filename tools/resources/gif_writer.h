#pragma once
// Animated GIF through giflib. Every frame is mapped onto one fixed palette
// built from the shared ink-and-jade colours, so the file is the same from
// run to run; frames after the first store only what changed.

#include <QByteArray>
#include <QImage>
#include <optional>
#include <span>
#include <vector>

namespace qinglan::resources {

// 255 opaque colours along ramps between the palette's colours; index 255
// is kept for "unchanged" pixels.
std::vector<QRgb> inkGifPalette();

struct GifFrame {
  QImage image;  // all frames the same size
  int delayCentiseconds;
};

// An endlessly looping GIF, or nothing when giflib fails.
std::optional<QByteArray> encodeGif(std::span<const GifFrame> frames);

}  // namespace qinglan::resources
