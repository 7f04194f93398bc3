#pragma once
// Answers every question the way a willing new player would: the first
// button of a message box, Yes in a system box, the menu item and the
// prompt text queued by the tour (none: the menu is dismissed, the prompt
// cancelled). Remembers the titles, so the tour can wait for an answer to
// arrive. A box whose title the tour asked to photograph is shown for real
// over the client, saved as a picture, then answered the same way.

#include <QDir>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

#include "ui/dialogs.h"
#include "ui/qt_dialogs.h"

namespace qinglan::tour {

class AutoDialogs final : public Dialogs {
 public:
  // The client window boxes are shown over and photographed with.
  void setClient(QWidget* client, QDir out);
  // The next box with this title is photographed into this file.
  void photograph(const QString& title, const QString& file) { photos_[title] = file; }
  void queueMenu(int index) { menus_.push_back(index); }
  void queuePrompt(QString text) { prompts_.push_back(std::move(text)); }

  int messageBox(const QString& title, const QString& message, const QStringList& captions) override;
  SystemAnswer systemMessage(const QString& text, const QString& title, SystemIcon icon,
                             SystemButtons buttons) override;
  int popupMenu(const QStringList& items, const QPoint& at) override;
  std::optional<QString> promptText(const QString& title, const QString& label, const QString& text) override;

  const QStringList& asked() const { return asked_; }

 private:
  // Arms a timer that saves the screen over the client once the box shows,
  // then presses the willing answer.
  void armPhotograph(const QString& file);

  QPointer<QWidget> client_;
  QDir out_;
  std::unique_ptr<QtDialogs> real_;
  QMap<QString, QString> photos_;
  std::deque<int> menus_;
  std::deque<QString> prompts_;
  QStringList asked_;
};

}  // namespace qinglan::tour
