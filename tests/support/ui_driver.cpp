#include "support/ui_driver.h"

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace qinglan::test {

QWidget* findControl(const QString& name) {
  const auto windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows)
    if (window->objectName() == name) return window;
  for (QWidget* window : windows)
    if (auto* control = window->findChild<QWidget*>(name)) return control;
  return nullptr;
}

void processEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Windows closed with delete-on-close go now, not at the next loop level.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() >= deadline.count()) return condition();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents();
  }
  return true;
}

namespace {

QPoint pointIn(QWidget* control, QPoint at) { return at.x() < 0 ? control->rect().center() : at; }

}  // namespace

void click(QWidget* control, QPoint at) { QTest::mouseClick(control, Qt::LeftButton, {}, pointIn(control, at)); }

void rightClick(QWidget* control, QPoint at) { QTest::mouseClick(control, Qt::RightButton, {}, pointIn(control, at)); }

void doubleClick(QWidget* control, QPoint at) {
  const QPoint p = pointIn(control, at);
  QTest::mouseClick(control, Qt::LeftButton, {}, p);
  QTest::mouseDClick(control, Qt::LeftButton, {}, p);
}

void typeText(QWidget* control, const QString& text) {
  for (QChar ch : text) {
    QTest::sendKeyEvent(QTest::KeyAction::Press, control, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::KeyAction::Release, control, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

void pressKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QTest::sendKeyEvent(QTest::KeyAction::Press, control, static_cast<Qt::Key>(key), text, modifiers);
  QTest::sendKeyEvent(QTest::KeyAction::Release, control, static_cast<Qt::Key>(key), text, modifiers);
}

struct DialogAnswerer::Impl {
  QTimer poll;
  QTimer safety;
};

DialogAnswerer::DialogAnswerer(QString caption, std::chrono::milliseconds safety) : impl_(new Impl) {
  impl_->poll.setInterval(10);
  QObject::connect(&impl_->poll, &QTimer::timeout, [this, caption] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    impl_->poll.stop();
    title_ = modal->windowTitle();
    for (auto* label : modal->findChildren<QLabel*>())
      if (!label->text().isEmpty()) texts_ << label->text();
    answered_ = true;
    if (caption.isEmpty()) {
      modal->close();
      return;
    }
    for (auto* button : modal->findChildren<QAbstractButton*>()) {
      QString text = button->text();
      text.remove(QLatin1Char('&'));
      if (text == caption || button->text() == caption) {
        button->click();
        return;
      }
    }
    modal->close();  // no such button: do not leave the test hanging
  });
  impl_->safety.setSingleShot(true);
  QObject::connect(&impl_->safety, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  impl_->poll.start();
  impl_->safety.start(safety);
}

DialogAnswerer::~DialogAnswerer() { delete impl_; }

}  // namespace qinglan::test
