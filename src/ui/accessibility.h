#pragma once
// What assistive technology hears of the kit's controls. Picture buttons
// and clickable pictures have no text of their own: they speak their
// caption, else the name their window gave them, else what their control
// name says they are ("超级按钮_包裹" is "包裹"). Notices and new rows are
// told without taking the focus.

#include <QKeySequence>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

namespace qinglan {

// The part of a control name a player would say: the last part after the
// kind prefixes ("按钮_大退" -> "大退", "图片框_钱万宝" -> "钱万宝");
// a name without an underscore stays whole.
QString spokenName(const QString& objectName);

// Installs the kit's accessible interfaces (picture buttons as buttons,
// clickable pictures as buttons, other pictures as graphics). Once per
// program, after the application object exists.
void installKitAccessibility();

// Keys that press the button while its window is active, named in its
// tooltip ("包裹（Alt+1）").
void setKeys(QAbstractButton& button, const QKeySequence& keys);

// The controls under `root` a player can operate that assistive technology
// would announce without a name, as "control name (role)"; hidden ones
// are left out.
QStringList unnamedControls(QWidget& root);

// Tells assistive technology that `widget` shows `text` now (a notice, a
// new feed row), without moving the focus.
void announce(QWidget& widget, const QString& text);

}  // namespace qinglan
