#pragma once
// Small drawing helpers shared by the painters: palette colours, ridges,
// mist, pines, brush lettering and paper grain.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "resources/seeded_noise.h"
#include "ui/palette.h"

namespace qinglan::resources {

QColor toColor(palette::Rgb rgb, int alpha = 255);
QColor mix(const QColor& a, const QColor& b, double t);

// A mountain range: noise-shaped crest with a few dominant peaks, closed
// along the bottom edge of the picture.
struct RidgeShape {
  double baseY;      // where the foot of the range meets the mist
  double amplitude;  // height of the tallest peaks above baseY
  double roughness;  // 0 soft hills .. 1 jagged crags
  int peaks;         // dominant summits
};
QPainterPath ridgePath(Rng& rng, double width, double bottom, const RidgeShape& shape);

// A soft horizontal band of mist.
void paintMist(QPainter& p, double centreY, double height, double width, const QColor& colour);

// A round light fading out from its centre.
void paintSoftGlow(QPainter& p, QPointF at, double radius, const QColor& colour, int alpha);

// An ink pine: a leaning trunk with layered flat crowns.
void paintPine(QPainter& p, Rng& rng, QPointF root, double height, const QColor& ink);

// Brush lettering: the Kai face when installed, else the CJK serif.
QFont brushFont(int pixelSize);
// Title written with an ink bleed, a seal after it: top to bottom from the
// column's top centre, or left to right from the line's left middle.
void paintTitle(QPainter& p, const QString& title, QPointF start, bool vertical, int pixelSize, const QColor& ink,
                const QColor& bleed);
// A red seal with two characters, as on a painting.
void paintSeal(QPainter& p, QRectF box, const QString& text);

// Rice-paper fibre: tiny deterministic brightness changes.
void addPaperGrain(QImage& image, std::uint64_t seed, int strength);

}  // namespace qinglan::resources
