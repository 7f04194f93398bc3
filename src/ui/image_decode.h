#pragma once
// Pictures for the controls: PNG through libpng, JPEG through libjpeg, other
// formats (GIF's first frame, BMP) through Qt. Anything undecodable, cut off
// or absurdly large gives an empty image, never an error.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qinglan {

QImage decodeImage(const QByteArray& bytes);

// The pack's twice-size twin of a picture: "背景/龙_背景.jpg" → "背景/龙_背景@2x.jpg".
QString twicePath(const QString& path);

// The application's largest device pixel ratio: 2 or more on a HiDPI screen.
qreal screenPixelRatio();

// Reads a picture file; on a HiDPI screen its "@2x" twin when the pack has
// one, marked with that ratio so it is laid out at the usual size, only
// sharper. An empty image for a missing or undecodable file.
QImage loadPictureFile(const QString& path, qreal screenRatio = screenPixelRatio());

// Reads "资源/..." under the run directory as loadPictureFile does.
QImage loadResourceImage(const QString& runDir, const QString& relativePath);

}  // namespace qinglan
