#include "ui/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

#include "ui/placement.h"
#include "ui/skin.h"

namespace qinglan {

Form::Form(const QString& title, WindowId id, QWidget* owner, WindowRegistry* registry, Look look)
    : QWidget(owner, owner ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint),
      id_(id),
      membership_(registry, id, this),
      look_(look) {
  setObjectName(title);
  setWindowTitle(title);
  if (look_ != Look::Plain) applySkin(*this);
}

Form::~Form() = default;

QPoint Form::clientPoint(QPoint offset) const {
  if (isWindow()) return offset + (parentWidget() ? parentWidget()->window()->pos() : QPoint());
  // The client's corner in the parent's coordinates.
  const QWidget* client = window();
  return parentWidget()->mapFrom(client, QPoint(0, 0)) + offset;
}

void Form::placeOnClient(QPoint offset) {
  move(clientPoint(clearOfMarkedControls(*this, offset)));
  raise();
}

bool Form::closedWindow(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (auto* form = qobject_cast<const Form*>(widget); form && form->isClosed()) return true;
  return false;
}

void Form::closeNow() {
  forced_ = true;
  close();
}

void Form::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  if (!forced_ && !mayClose()) {
    event->ignore();
    return;
  }
  event->accept();
  closed_ = true;
  membership_.release();
  emit closing();
  membership_.dispose();
}

void Form::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    escapePressed();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Form::paintEvent(QPaintEvent* event) {
  // A plain window gets the platform ground and a thin rim; a skinned one
  // draws only what its controls draw.
  if (look_ == Look::Plain) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  if (look_ == Look::Card) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toColor(palette::kGold, 160), 1));
    painter.setBrush(toColor(palette::kInk));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    return;
  }
  QWidget::paintEvent(event);
}

bool startSystemMove(QWidget& topLevel) {
  // A Wayland client cannot place its own window: the compositor moves it.
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
  QWindow* native = topLevel.windowHandle();
  return native != nullptr && native->startSystemMove();
}

// Dragging a window's own ground drags the whole client.
void Form::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QWidget* client = isWindow() && parentWidget() ? parentWidget()->window() : window();
    if (startSystemMove(*client)) {
      event->accept();
      return;
    }
    dragging_ = true;
    dragFrom_ = event->globalPosition().toPoint();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void Form::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  const QPoint now = event->globalPosition().toPoint();
  QWidget* client = isWindow() && parentWidget() ? parentWidget()->window() : window();
  client->move(client->pos() + (now - dragFrom_));
  dragFrom_ = now;
}

void Form::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  QWidget::mouseReleaseEvent(event);
}

}  // namespace qinglan
