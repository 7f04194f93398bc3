#pragma once
// Making controls the one way: a control of the right kind, named for its
// role (the objectName the protocol and the tests use), placed and shown.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>

#include "ui/edit_box.h"
#include "ui/icon_list.h"
#include "ui/image_button.h"
#include "ui/picture_box.h"
#include "ui/row_list.h"

namespace qinglan {

// A grouping panel; skinned panels draw an ink card, bare ones nothing.
QFrame* makePanel(QWidget* parent, const QString& name, const QRect& geometry, bool bare = false);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
ImageButton* makeImageButton(QWidget* parent, const QString& name, const QRect& geometry, const QImage& picture = {},
                             const QString& caption = {});
// Labels keep line breaks; long lines wrap.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
// A window's own title drawn on its card: centred, gold, in the title face.
QLabel* makeTitleLabel(QWidget* parent, const QString& text, const QRect& geometry);
EditBox* makeEditBox(QWidget* parent, const QString& name, const QRect& geometry);
TextBox* makeTextBox(QWidget* parent, const QString& name, const QRect& geometry);
QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
QComboBox* makeDropDown(QWidget* parent, const QString& name, const QRect& geometry);
// Position 0 to 100.
QScrollBar* makeScrollBar(QWidget* parent, const QString& name, Qt::Orientation orientation, const QRect& geometry);
PictureBox* makePictureBox(QWidget* parent, const QString& name, const QRect& geometry);
IconList* makeIconList(QWidget* parent, const QString& name, const QRect& geometry, QSize cellSize = {50, 50});
RowList* makeRowList(QWidget* parent, const QString& name, const QRect& geometry);

// A scene window's empty ground lets clicks through to what lies beneath
// (the game screen's own buttons): its mask becomes its shown controls.
// Call again after showing, hiding or moving one of them.
void maskToControls(QWidget& window);

}  // namespace qinglan
