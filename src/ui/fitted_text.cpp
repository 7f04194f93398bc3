#include "ui/fitted_text.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace qinglan {

QString wholeCharactersLeft(const QString& text, qsizetype count) {
  if (count >= text.size()) return text;
  if (count > 0 && text.at(count - 1).isHighSurrogate()) --count;
  return text.left(std::max<qsizetype>(count, 0));
}

QString fittedText(const QString& text, const QFontMetrics& metrics, QSize area) {
  if (area.isEmpty()) return text;
  constexpr qsizetype kNarrowestGlyph = 2;
  const qsizetype perLine = area.width() / kNarrowestGlyph + 1;
  const qsizetype lines = area.height() / std::max(1, metrics.lineSpacing()) + 1;
  const qsizetype limit = perLine * lines;
  return wholeCharactersLeft(text, limit);
}

QString fittedLine(const QString& text, const QFontMetrics& metrics, int width) {
  const QString fitted = fittedText(text, metrics, QSize(width, 1));
  return metrics.elidedText(fitted, Qt::ElideRight, width);
}

void setFittedText(QLabel& label, const QString& text) {
  label.setText(fittedText(text, label.fontMetrics(), label.size()));
}

void FittedLabel::paintEvent(QPaintEvent* event) {
  const QString whole = text();
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const QString shown = fittedText(whole, fontMetrics(), area.size());
  if (shown.size() == whole.size()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()));
  if (wordWrap()) flags |= Qt::TextWordWrap;
  style()->drawItemText(&painter, area, flags, palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace qinglan
