#pragma once
// Driving windows from a test the way a player would: find a control by its
// name anywhere (top-level windows included), click it, type Chinese text
// one character at a time, wait on a condition with a deadline, and answer
// the next modal dialog.

#include <QApplication>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>

namespace qinglan::test {

// The first widget with this objectName: a top-level window itself or any
// control inside one. Null when there is none.
QWidget* findControl(const QString& name);

template <typename T>
T* findControlAs(const QString& name) {
  return qobject_cast<T*>(findControl(name));
}

// Processes events until the condition holds or the deadline passes;
// returns the condition's last value.
bool waitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds deadline = std::chrono::milliseconds(3000));

// Processes the events already queued (timers due now, posted calls,
// windows waiting to be deleted).
void processEvents();

void click(QWidget* control, QPoint at = {-1, -1});
void rightClick(QWidget* control, QPoint at = {-1, -1});
void doubleClick(QWidget* control, QPoint at = {-1, -1});
// Sends each character as its own key event, so Chinese text works.
void typeText(QWidget* control, const QString& text);
// One key press and release (a Qt::Key value).
void pressKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});

// Answers the next modal dialog: presses the button with this caption (or,
// with an empty caption, closes the dialog). Arm it before the code that
// opens the dialog runs; a forgotten dialog is closed after `safety`.
class DialogAnswerer {
 public:
  explicit DialogAnswerer(QString caption, std::chrono::milliseconds safety = std::chrono::milliseconds(5000));
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  bool answered() const { return answered_; }
  // The window title and the texts of the labels of the dialog answered.
  const QString& title() const { return title_; }
  const QStringList& texts() const { return texts_; }

 private:
  struct Impl;
  Impl* impl_;
  bool answered_ = false;
  QString title_;
  QStringList texts_;
};

}  // namespace qinglan::test
