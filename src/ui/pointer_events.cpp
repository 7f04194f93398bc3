#include "ui/pointer_events.h"

#include <QMouseEvent>
#include <QWidget>

namespace qinglan {

PointerEvents::PointerEvents(QWidget* control) : QObject(control) {
  setObjectName(QStringLiteral("qinglan_pointer_events"));
  control->installEventFilter(this);
}

namespace {
PointerEvents* watcherOf(const QWidget* control) {
  return control->findChild<PointerEvents*>(QStringLiteral("qinglan_pointer_events"), Qt::FindDirectChildrenOnly);
}
}  // namespace

PointerEvents* PointerEvents::of(QWidget* control) {
  if (auto* existing = watcherOf(control)) return existing;
  return new PointerEvents(control);
}

bool PointerEvents::watches(const QWidget* control) { return watcherOf(control) != nullptr; }

bool PointerEvents::eventFilter(QObject* watched, QEvent* event) {
  auto* control = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton && control->rect().contains(mouse->position().toPoint()))
        emit rightClicked(mouse->globalPosition().toPoint());
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) emit doubleClicked();
      break;
    case QEvent::Enter: emit entered(); break;
    case QEvent::Leave: emit left(); break;
    case QEvent::FocusIn: emit focusGained(); break;
    default: break;
  }
  return false;
}

}  // namespace qinglan
