#pragma once
// Answers every question the way a willing new player would: the first
// button of a message box, Yes in a system box. Remembers the titles, so
// the tour can wait for an answer to arrive.

#include <QStringList>

#include "ui/dialogs.h"

namespace qinglan::tour {

class AutoDialogs final : public Dialogs {
 public:
  int messageBox(const QString& title, const QString& message, const QStringList&) override {
    asked_ << title + QStringLiteral("：") + message;
    return 0;
  }
  SystemAnswer systemMessage(const QString& text, const QString& title, SystemIcon, SystemButtons buttons) override {
    asked_ << title + text;
    return buttons == SystemButtons::YesNo ? SystemAnswer::Yes : SystemAnswer::Ok;
  }
  int popupMenu(const QStringList&, const QPoint&) override { return -1; }
  std::optional<QString> promptText(const QString&, const QString&, const QString&) override { return {}; }

  const QStringList& asked() const { return asked_; }

 private:
  QStringList asked_;
};

}  // namespace qinglan::tour
