#pragma once
// The main window's own pictures when the resource pack lacks them: an
// ink-wash night ground, mist layers that wrap seamlessly at 2048 pixels,
// and a frame with its title band. Drawn once, in the kit's colours.

#include <QImage>
#include <QSize>
#include <functional>

namespace qinglan {

class ResourcePaths;

// The picture from the resource pack, or the drawn one when it is missing.
QImage loadArt(const ResourcePaths& resources, const QString& relativePath, const std::function<QImage()>& drawn);

QImage paintedBackdrop(QSize size);
// A picture without alpha in half the memory (16 bits a pixel), dithered so
// that the ground's long dark gradients keep no bands.
QImage ditheredRgb16(const QImage& picture);
// Layer 1 (high, slow) or 2 (low, fast); 3072 x 768, columns x and x + 2048
// identical so the jump back to 0 is invisible.
QImage paintedCloudLayer(int layer);
QImage paintedFrame(QSize size);
// The tray and window icon.
QImage paintedIcon(int side);

}  // namespace qinglan
