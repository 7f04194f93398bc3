#include "ui/boxes.h"

#include <QPointer>
#include <QWidget>

#include "ui/form.h"
#include "ui/window_registry.h"

namespace qinglan {

template <typename Answer, typename Show>
Answer Boxes::ask(const QWidget* asker, Answer refusal, Show show) const {
  QPointer<QWidget> watched(const_cast<QWidget*>(asker));
  auto gone = [&] { return asker && (!watched || Form::closedWindow(watched)); };
  if (gone()) return refusal;
  // The hold ends (and held deletions happen) before the asker is looked at again.
  Answer answer = [&] {
    WindowRegistry::DeletionHold hold(windows_);
    return show();
  }();
  return gone() ? refusal : answer;
}

int Boxes::infoBox(const QWidget* asker, const QString& title, const QString& message, const QString& buttons) const {
  return ask(asker, kInfoBoxSuppressed, [&] { return qinglan::infoBox(dialogs_, state_(), title, message, buttons); });
}

SystemAnswer Boxes::systemBox(const QWidget* asker, const QString& text, const QString& title, SystemIcon icon,
                              SystemButtons buttons) const {
  return ask(asker, SystemAnswer::Closed, [&] { return dialogs_.systemMessage(text, title, icon, buttons); });
}

int Boxes::popupMenu(const QWidget* asker, const QStringList& items, const QPoint& globalPos) const {
  return ask(asker, -1, [&] { return dialogs_.popupMenu(items, globalPos); });
}

std::optional<QString> Boxes::prompt(const QWidget* asker, const QString& title, const QString& label,
                                     const QString& text) const {
  // Asked as a plain text and a flag: GCC 12 at -O3 warns falsely about a
  // refused std::optional<QString> passed by value.
  struct Typed {
    QString text;
    bool given = false;
  };
  const Typed typed = ask(asker, Typed{}, [&] {
    std::optional<QString> answer = dialogs_.promptText(title, label, text);
    return answer ? Typed{*answer, true} : Typed{};
  });
  if (!typed.given) return std::nullopt;
  return typed.text;
}

}  // namespace qinglan
