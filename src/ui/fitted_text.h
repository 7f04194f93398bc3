#pragma once
// Text from outside cut to what an area can show before Qt lays it out:
// laying out a whole 5 KB name to draw a dozen of its characters held the
// UI for a tenth of a second on every paint.

#include <QFontMetrics>
#include <QLabel>
#include <QSize>
#include <QString>

namespace qinglan {

// The first count UTF-16 units, one fewer where the last would be half of a
// character.
QString wholeCharactersLeft(const QString& text, qsizetype count);

// At most as many characters as the narrowest glyphs could fill the area
// with (two pixels each, a line per line spacing); shorter text is returned
// as it is, an empty area leaves the text alone.
QString fittedText(const QString& text, const QFontMetrics& metrics, QSize area);

// One line that ends in "…" where it runs past the width.
QString fittedLine(const QString& text, const QFontMetrics& metrics, int width);

// A label's text, fitted to its size and font.
void setFittedText(QLabel& label, const QString& text);

// A label that paints only the part of an overlong text its size can show;
// text() stays whole, for the code that reads it back.
class FittedLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qinglan
