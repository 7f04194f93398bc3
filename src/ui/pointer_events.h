#pragma once
// The pointer and focus events a window may handle on any control:
// right-click, double-click, enter, leave and focus gained, as signals.

#include <QObject>
#include <QPoint>

class QWidget;

namespace qinglan {

class PointerEvents : public QObject {
  Q_OBJECT
 public:
  // The watcher of a control, made on first use and owned by the control.
  static PointerEvents* of(QWidget* control);
  // Whether someone has asked for the control's events.
  static bool watches(const QWidget* control);

 signals:
  void rightClicked(const QPoint& globalPos);
  void doubleClicked();
  void entered();
  void left();
  void focusGained();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit PointerEvents(QWidget* control);
};

}  // namespace qinglan
