#pragma once
// Every modal question goes through this interface, so tests can script the
// answers: the skinned message box behind InfoBox, the plain system message
// box, pop-up menus and one-line text prompts.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

namespace qinglan {

enum class SystemIcon { None, Information, Exclamation, Error, Question };
enum class SystemButtons { Ok, YesNo };
enum class SystemAnswer { Ok, Yes, No, Closed };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Lets pending window changes reach the screen before a box covers them.
  virtual void redraw() {}
  // The skinned box: shows the captions in order and returns the index of
  // the pressed one; closing the box without a button gives the last index.
  virtual int messageBox(const QString& title, const QString& message, const QStringList& captions) = 0;
  // The plain system message box; not skinned and never suppressed.
  virtual SystemAnswer systemMessage(const QString& text, const QString& title, SystemIcon icon,
                                     SystemButtons buttons) = 0;
  // A pop-up menu at a screen position; the chosen item's index or -1.
  virtual int popupMenu(const QStringList& items, const QPoint& globalPos) = 0;
  // A one-line text question; nothing when cancelled.
  virtual std::optional<QString> promptText(const QString& title, const QString& label, const QString& text) = 0;
};

}  // namespace qinglan
