#pragma once
// Breaking the client's Chinese texts into lines: at phrase boundaries where
// it can, never inside a number, a number and its unit, or a Latin word,
// and without a lone character on the last line. Qt's own wrapping breaks
// between any two ideographs ("100灵 / 石").

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;

namespace qinglan {

// How wide a piece of text is drawn, in the same units as the width.
using TextMeasure = std::function<int(const QString&)>;

// The lines of `text`, each no wider than `width` where that can be done
// without breaking a number (a number longer than a line is cut). The text's
// own line breaks are kept.
QStringList wrapPhrases(const QString& text, int width, const TextMeasure& measure);

// Where a first line of at most `limit` characters ends, as an offset into
// `text`: after the last phrase ending two thirds into the line or later,
// else at the last place wrapPhrases may break; a word or number longer
// than a whole line is cut at the limit.
qsizetype breakBefore(const QString& text, qsizetype limit);

// Sets the label's text broken by wrapPhrases at the label's own width and
// font. A label whose width is not known yet gets the text as it is.
void setWrappedText(QLabel& label, const QString& text);

// The text last given to setWrappedText, without the breaks it added; the
// label's own text for a label never wrapped.
QString unwrappedText(const QLabel& label);

}  // namespace qinglan
