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
  Answer answer;
  {
    WindowRegistry::DeletionHold hold(windows_);
    answer = show();
  }
  return gone() ? refusal : answer;
}

int Boxes::infoBox(const QWidget* asker, const QString& title, const QString& message, const QString& buttons) const {
  return ask(asker, kInfoBoxSuppressed,
             [&] { return qinglan::infoBox(dialogs_, state_(), title, message, buttons); });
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
  return ask(asker, std::optional<QString>(), [&] { return dialogs_.promptText(title, label, text); });
}

}  // namespace qinglan
