#include "ui/controls.h"

#include <QPainter>

#include "ui/accessibility.h"
#include "ui/fitted_text.h"
#include "ui/skin.h"
#include "ui/text_wrap.h"

namespace qinglan {
namespace {

// A drop-down that shows it is one: the style sheet's combo box draws no
// arrow without a picture.
class DropDown : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QComboBox::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(toColor(isEnabled() ? palette::kGold : palette::kInkMist));
    const QPointF c(width() - 11.0, height() / 2.0);
    p.drawPolygon(QPolygonF{{c.x() - 5, c.y() - 2.5}, {c.x() + 5, c.y() - 2.5}, {c.x(), c.y() + 3.5}});
  }
};

template <typename Control>
Control* place(Control* control, const QString& name, const QRect& geometry) {
  control->setObjectName(name);
  control->setGeometry(geometry);
  control->show();
  return control;
}

// Controls without text of their own are named for assistive technology
// by what their control name says they are.
template <typename W>
W* spoken(W* widget) {
  widget->setAccessibleName(spokenName(widget->objectName()));
  return widget;
}

}  // namespace

QFrame* makePanel(QWidget* parent, const QString& name, const QRect& geometry, bool bare) {
  auto* panel = new QFrame(parent);
  if (!bare) panel->setProperty("kitPanel", true);
  return place(panel, name, geometry);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setCursor(Qt::PointingHandCursor);
  return place(button, name, geometry);
}

ImageButton* makeImageButton(QWidget* parent, const QString& name, const QRect& geometry, const QImage& picture,
                             const QString& caption) {
  auto* button = new ImageButton(parent);
  button->setPictures(picture);
  button->setText(caption);
  return place(button, name, geometry);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  auto* label = new FittedLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  place(label, name, geometry);
  if (!text.isEmpty()) setWrappedText(*label, text);
  return label;
}

QLabel* makeTitleLabel(QWidget* parent, const QString& text, const QRect& geometry) {
  QLabel* title = makeLabel(parent, {}, text, geometry);
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("color: %1; font-family: \"%2\"; font-size: 18px; font-weight: bold;")
                           .arg(toColor(palette::kGold).name(), QString::fromUtf8(kTitleFontFamily)));
  return title;
}

EditBox* makeEditBox(QWidget* parent, const QString& name, const QRect& geometry) {
  return spoken(place(new EditBox(parent), name, geometry));
}

TextBox* makeTextBox(QWidget* parent, const QString& name, const QRect& geometry) {
  return spoken(place(new TextBox(parent), name, geometry));
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry) {
  return place(new QCheckBox(caption, parent), name, geometry);
}

QComboBox* makeDropDown(QWidget* parent, const QString& name, const QRect& geometry) {
  return spoken(place(new DropDown(parent), name, geometry));
}

QScrollBar* makeScrollBar(QWidget* parent, const QString& name, Qt::Orientation orientation, const QRect& geometry) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setRange(0, 100);
  bar->setSingleStep(2);
  bar->setPageStep(10);
  return spoken(place(bar, name, geometry));
}

PictureBox* makePictureBox(QWidget* parent, const QString& name, const QRect& geometry) {
  return place(new PictureBox(parent), name, geometry);
}

IconList* makeIconList(QWidget* parent, const QString& name, const QRect& geometry, QSize cellSize) {
  auto* list = new IconList(parent);
  list->setCellSize(cellSize);
  return spoken(place(list, name, geometry));
}

RowList* makeRowList(QWidget* parent, const QString& name, const QRect& geometry) {
  return spoken(place(new RowList(parent), name, geometry));
}

void maskToControls(QWidget& window) {
  QRegion region;
  for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isHidden() && !child->isWindow()) region += child->geometry();
  // An empty mask would mean none at all: keep one pixel instead.
  window.setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

}  // namespace qinglan
