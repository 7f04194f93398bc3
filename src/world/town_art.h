#pragma once
// The town's characters as signboards drawn in the kit's colours: a roofed
// ink board with the character's first glyph in gold and a coloured band
// that tells the services apart.

#include <QImage>
#include <QSize>
#include <QString>

#include "ui/palette.h"

namespace qinglan {

QImage townFigure(const QString& glyph, palette::Rgb tint, QSize size);

}  // namespace qinglan
