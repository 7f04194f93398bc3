#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "ui/image_button.h"
#include "ui/picture_box.h"

namespace qinglan {
namespace {

// A caption, a name the window gave, or the control name's spoken part.
QString nameOf(const QWidget& widget, const QString& caption) {
  if (!caption.trimmed().isEmpty()) return caption.trimmed();
  if (!widget.accessibleName().isEmpty()) return widget.accessibleName();
  return spokenName(widget.objectName());
}

// The tooltip, with the keys that press it.
QString descriptionOf(const QWidget& widget, const QKeySequence& keys) {
  QString text = widget.accessibleDescription().isEmpty() ? widget.toolTip() : widget.accessibleDescription();
  if (!keys.isEmpty() && !text.contains(keys.toString(QKeySequence::NativeText)))
    text = (text.isEmpty() ? QString() : text + QStringLiteral(" ")) + keys.toString(QKeySequence::NativeText);
  return text;
}

class PictureButtonAccessible final : public QAccessibleWidget {
 public:
  explicit PictureButtonAccessible(ImageButton* button) : QAccessibleWidget(button, QAccessible::Button) {
    addControllingSignal(QStringLiteral("clicked(bool)"));
  }

  QString text(QAccessible::Text kind) const override {
    const auto* button = static_cast<const ImageButton*>(widget());
    switch (kind) {
      case QAccessible::Name: return nameOf(*button, button->text());
      case QAccessible::Description: return descriptionOf(*button, button->shortcut());
      case QAccessible::Accelerator: return button->shortcut().toString(QKeySequence::NativeText);
      default: return QAccessibleWidget::text(kind);
    }
  }
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    if (action == pressAction() && widget()->isEnabled()) {
      static_cast<ImageButton*>(widget())->click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

class PictureAccessible final : public QAccessibleWidget {
 public:
  explicit PictureAccessible(PictureBox* box)
      : QAccessibleWidget(box, box->answersClicks() ? QAccessible::Button : QAccessible::Graphic) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return nameOf(*widget(), {});
    if (kind == QAccessible::Description) return descriptionOf(*widget(), {});
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override {
    if (role() != QAccessible::Button) return QAccessibleWidget::actionNames();
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && role() == QAccessible::Button && widget()->isEnabled()) {
      emit static_cast<PictureBox*>(widget())->clicked();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* kitFactory(const QString&, QObject* object) {
  if (auto* button = qobject_cast<ImageButton*>(object)) return new PictureButtonAccessible(button);
  if (auto* box = qobject_cast<PictureBox*>(object)) return new PictureAccessible(box);
  return nullptr;
}

bool operable(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::MenuItem:
    case QAccessible::Link: return true;
    default: return false;
  }
}

void collectUnnamed(QAccessibleInterface* node, QStringList& unnamed, int depth) {
  if (node == nullptr || !node->isValid() || node->state().invisible || depth > 64) return;
  if (operable(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
    const QObject* object = node->object();
    const QString name = object ? object->objectName() : QString();
    unnamed << QStringLiteral("%1 (%2)").arg(name.isEmpty() ? QStringLiteral("?") : name).arg(node->role());
  }
  for (int i = 0; i < node->childCount(); ++i) collectUnnamed(node->child(i), unnamed, depth + 1);
}

}  // namespace

QStringList unnamedControls(QWidget& root) {
  QStringList unnamed;
  collectUnnamed(QAccessible::queryAccessibleInterface(&root), unnamed, 0);
  return unnamed;
}

QString spokenName(const QString& objectName) {
  const qsizetype cut = objectName.lastIndexOf(QLatin1Char('_'));
  return cut < 0 ? objectName : objectName.mid(cut + 1);
}

void installKitAccessibility() { QAccessible::installFactory(kitFactory); }

void setKeys(QAbstractButton& button, const QKeySequence& keys) {
  button.setShortcut(keys);
  const QString name = button.text().isEmpty() ? spokenName(button.objectName()) : button.text();
  button.setToolTip(QStringLiteral("%1（%2）").arg(name, keys.toString(QKeySequence::NativeText)));
}

void announce(QWidget& widget, const QString& text) {
  if (!QAccessible::isActive()) return;
  widget.setAccessibleDescription(text);
  QAccessibleEvent event(&widget, QAccessible::Alert);
  QAccessible::updateAccessibility(&event);
}

}  // namespace qinglan
