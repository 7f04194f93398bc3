#include "ui/edit_box.h"

#include <QApplication>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace qinglan {

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &EditBox::restyle);
}

void EditBox::setHint(const QString& hint) {
  hint_ = hint;
  if (text().isEmpty() && !hasFocus()) setText(hint);
  restyle();
}

void EditBox::setPasswordMode(bool on) {
  password_ = on;
  restyle();
}

void EditBox::restyle() {
  const bool hinted = holdsHint();
  setEchoMode(password_ && !hinted ? QLineEdit::Password : QLineEdit::Normal);
  if (property("hinted").toBool() == hinted) return;
  // Both looks: the palette for plain windows, the property for the skin.
  QPalette pal = palette();
  pal.setColor(QPalette::Text, hinted ? QColor(Qt::gray) : QApplication::palette().color(QPalette::Text));
  setPalette(pal);
  setProperty("hinted", hinted);
  style()->unpolish(this);
  style()->polish(this);
}

void EditBox::focusInEvent(QFocusEvent* event) {
  if (holdsHint() && keepHint_) {
    QLineEdit::focusInEvent(event);
    // After the click that gave the focus has placed the caret.
    QTimer::singleShot(0, this, [this] {
      if (holdsHint()) selectAll();
    });
    emit focusGained();
    return;
  }
  if (holdsHint()) clear();
  QLineEdit::focusInEvent(event);
  emit focusGained();
}

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void TextBox::scrollToCharacter(int index) {
  QTextCursor cursor(document());
  const int last = std::max(0, document()->characterCount() - 1);
  cursor.setPosition(std::clamp(index, 0, last));
  // Put the character's line at the top where possible, as the agreement
  // reader expects the text to move with the bar.
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
  ensureCursorVisible();
  setTextCursor(cursor);
  ensureCursorVisible();
}

void TextBox::caretToEnd() {
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
  ensureCursorVisible();
}

}  // namespace qinglan
