#pragma once
// Text input. EditBox is one line (password mode, grey hint text, caret to
// end); TextBox is the multi-line box (the agreement) that can bring a given
// character into view.

#include <QLineEdit>
#include <QPlainTextEdit>

namespace qinglan {

class EditBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit EditBox(QWidget* parent = nullptr);

  // Shows the hint in grey while the box holds exactly it; gaining the focus
  // empties such a box.
  void setHint(const QString& hint);
  const QString& hint() const { return hint_; }
  // The hint stays when the box gains the focus, selected, so the first
  // key typed replaces it.
  void setHintKeptOnFocus(bool kept) { keepHint_ = kept; }
  bool holdsHint() const { return !hint_.isEmpty() && text() == hint_; }
  // The text, empty while the box holds its hint.
  QString value() const { return holdsHint() ? QString() : text(); }

  void setPasswordMode(bool on);
  bool passwordMode() const { return password_; }
  void caretToEnd() { setCursorPosition(static_cast<int>(text().size())); }

 signals:
  void focusGained();

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void restyle();

  QString hint_;
  bool password_ = false;
  bool keepHint_ = false;
};

class TextBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  // Scrolls so that the character with this index (0-based, clamped) is in view.
  void scrollToCharacter(int index);
  void caretToEnd();
};

}  // namespace qinglan
