#include "tour/auto_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace qinglan::tour {

void AutoDialogs::setClient(QWidget* client, QDir out) {
  client_ = client;
  out_ = std::move(out);
  real_ = std::make_unique<QtDialogs>(client);
}

void AutoDialogs::armPhotograph(const QString& file) {
  QTimer::singleShot(600, [this, file] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    const QRect area = client_ ? client_->frameGeometry() : box->frameGeometry();
    const QString path = out_.filePath(file);
    const bool saved = QGuiApplication::primaryScreen()
                           ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                           .save(path, "PNG");
    std::printf("%s %s\n", saved ? "saved" : "could not save", path.toUtf8().constData());
    if (auto* system = qobject_cast<QMessageBox*>(box)) {
      QAbstractButton* yes = system->button(QMessageBox::Yes);
      (yes ? yes : system->button(QMessageBox::Ok))->click();
    } else if (auto* first = box->findChild<QAbstractButton*>(QStringLiteral("按钮_0"))) {
      first->click();
    }
  });
}

int AutoDialogs::messageBox(const QString& title, const QString& message, const QStringList& captions) {
  asked_ << title + QStringLiteral("：") + message;
  if (real_ && photos_.contains(title)) {
    armPhotograph(photos_.take(title));
    return real_->messageBox(title, message, captions);
  }
  return 0;
}

SystemAnswer AutoDialogs::systemMessage(const QString& text, const QString& title, SystemIcon icon,
                                        SystemButtons buttons) {
  asked_ << title + text;
  if (real_ && photos_.contains(title)) {
    armPhotograph(photos_.take(title));
    return real_->systemMessage(text, title, icon, buttons);
  }
  return buttons == SystemButtons::YesNo ? SystemAnswer::Yes : SystemAnswer::Ok;
}

int AutoDialogs::popupMenu(const QStringList& items, const QPoint&) {
  asked_ << items.join(QLatin1Char('/'));
  if (menus_.empty()) return -1;
  const int index = menus_.front();
  menus_.pop_front();
  return index;
}

std::optional<QString> AutoDialogs::promptText(const QString& title, const QString& label, const QString&) {
  asked_ << title + label;
  if (prompts_.empty()) return std::nullopt;
  QString text = prompts_.front();
  prompts_.pop_front();
  return text;
}

}  // namespace qinglan::tour
