#include "ui/info_box.h"

#include "ui/dialogs.h"

namespace qinglan {

QStringList splitCaptions(const QString& buttons) {
  if (buttons.isEmpty()) return {QString::fromUtf8(kDefaultCaption)};
  return buttons.split(QStringLiteral("&&"));
}

int infoBox(Dialogs& dialogs, const InfoBoxState& state, const QString& title, const QString& message,
            const QString& buttons) {
  if ((state.mainMinimized || !state.mainVisible) && state.suppressWhileAway) return kInfoBoxSuppressed;
  const QStringList captions = splitCaptions(buttons);
  dialogs.redraw();
  return dialogs.messageBox(title, message, captions);
}

}  // namespace qinglan
