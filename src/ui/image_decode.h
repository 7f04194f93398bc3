#pragma once
// Pictures for the controls: PNG through libpng, JPEG through libjpeg, other
// formats (GIF's first frame, BMP) through Qt. Anything undecodable, cut off
// or absurdly large gives an empty image, never an error.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qinglan {

QImage decodeImage(const QByteArray& bytes);

// Reads "资源/..." under the run directory; an empty image for a missing file.
QImage loadResourceImage(const QString& runDir, const QString& relativePath);

}  // namespace qinglan
