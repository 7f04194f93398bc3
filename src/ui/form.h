#pragma once
// The base of every game window. A window owned by another is laid inside
// its owner (a child widget of the main window or of the window that opened
// it), so it moves, hides and minimises with the client, shows the backdrop
// through its empty parts and needs no window manager's help to stay in
// place; a window without an owner (the tooltip window) is a frameless
// window of its own. Named and titled by its title ("登陆注册"), registered
// as open from creation until it closes, and deleted when it closes (once
// no modal box is open: see WindowRegistry). A window may refuse to close.

#include <QWidget>

#include "core/protocol_names.h"
#include "ui/window_registry.h"

namespace qinglan {

// Hands a drag of a frameless window to the compositor where only it may
// move windows (Wayland); false where the client moves the window itself.
bool startSystemMove(QWidget& topLevel);

class Form : public QWidget, public ClosableNow {
  Q_OBJECT
 public:
  // Skinned: only the controls are drawn, the backdrop shows between them
  // (scene windows). Card: an opaque ink ground under the controls, for a
  // window that lies over other windows' text (the sheet over the feed).
  // Plain: the platform's look (settings).
  enum class Look { Skinned, Card, Plain };

  // registry may be null for a window nobody asks about.
  Form(const QString& title, WindowId id, QWidget* owner, WindowRegistry* registry, Look look = Look::Skinned);
  ~Form() override;

  WindowId windowId() const { return id_; }
  // True once the window agreed to close; it may still be allocated while a
  // modal box is open.
  bool isClosed() const { return closed_; }
  // True when this widget's window, or a window it lies in, has closed.
  static bool closedWindow(const QWidget* widget);
  // The main window's (the client's) top-left corner plus an offset, as a
  // position for move(): window coordinates when embedded, screen ones when
  // the form is a window of its own.
  QPoint clientPoint(QPoint offset = {}) const;
  // Closes without asking mayClose(): the sign-off closes every feature
  // window, whatever state it is in.
  void closeNow() override;
  // Moves to the client's top-left corner plus the offset, and brings the
  // window to the front.
  void placeOnClient(QPoint offset = {});

 signals:
  // Emitted once, when the window has agreed to close.
  void closing();

 protected:
  // Asked before the window closes; false keeps it open.
  virtual bool mayClose() { return true; }
  // Esc pressed in the window; nothing by default.
  virtual void escapePressed() {}

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  WindowId id_;
  WindowRegistry::Membership membership_;
  Look look_;
  bool closed_ = false;
  bool forced_ = false;
  bool dragging_ = false;
  QPoint dragFrom_;
};

}  // namespace qinglan
