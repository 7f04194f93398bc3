#pragma once
// Every modal question a window asks: InfoBox, the system message box, the
// pop-up menu and the text prompt. Windows never call Dialogs directly.
//
// Network handlers run inside a box's event loop, so a sign-off may close
// the asking window while its box is open. Two rules make that harmless:
// - no window is deleted while any box is open (the registry holds the
//   deletion until the outermost box returns), so code after a box never
//   touches freed memory;
// - each call names the asking widget, and when its window has closed by
//   the time the box returns, the answer is the refusal (3, Closed, -1,
//   nothing). Every caller already goes on only on "yes", so a closed
//   window sends nothing and changes nothing.
// A null asker is a question no window owns (a handler's notice).

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ui/dialogs.h"
#include "ui/info_box.h"

class QWidget;

namespace qinglan {

class WindowRegistry;

class Boxes {
 public:
  Boxes(Dialogs& dialogs, WindowRegistry& windows, std::function<InfoBoxState()> state)
      : dialogs_(dialogs), windows_(windows), state_(std::move(state)) {}

  // The InfoBox rule (suppression, "&&" captions, redraw): the pressed
  // button's index, or kInfoBoxSuppressed.
  int infoBox(const QWidget* asker, const QString& title, const QString& message, const QString& buttons = {}) const;
  // The plain system box; never suppressed.
  SystemAnswer systemBox(const QWidget* asker, const QString& text, const QString& title, SystemIcon icon,
                         SystemButtons buttons) const;
  // The chosen item's index, or -1.
  int popupMenu(const QWidget* asker, const QStringList& items, const QPoint& globalPos) const;
  std::optional<QString> prompt(const QWidget* asker, const QString& title, const QString& label,
                                const QString& text) const;

 private:
  template <typename Answer, typename Show>
  Answer ask(const QWidget* asker, Answer refusal, Show show) const;

  Dialogs& dialogs_;
  WindowRegistry& windows_;
  std::function<InfoBoxState()> state_;
};

}  // namespace qinglan
