#pragma once
// Dialogs with scripted answers and a record of every question asked.

#include <deque>
#include <functional>
#include <vector>

#include "ui/dialogs.h"

namespace qinglan::test {

class ScriptedDialogs final : public Dialogs {
 public:
  struct Asked {
    enum class Kind { MessageBox, SystemMessage, PopupMenu, Prompt } kind;
    QString title;
    QString text;
    QStringList options;  // captions or menu items
    SystemIcon icon = SystemIcon::None;
    SystemButtons buttons = SystemButtons::Ok;
  };

  // Answers in turn; when none is left: message box 0, system Ok, menu -1,
  // prompt cancelled.
  void answerMessageBox(int index) { boxAnswers_.push_back(index); }
  void answerSystem(SystemAnswer answer) { systemAnswers_.push_back(answer); }
  void answerMenu(int index) { menuAnswers_.push_back(index); }
  void answerPrompt(std::optional<QString> text) { promptAnswers_.push_back(std::move(text)); }
  // Runs while any box (message, system, menu, prompt) is "open", to stand
  // in for what happens during a modal box: events processed there reach
  // the client as they would inside the box's own event loop.
  void whileBoxOpen(std::function<void()> during) { duringBox_ = std::move(during); }

  const std::vector<Asked>& asked() const { return asked_; }
  // Drops the record of what was asked (a long fuzzing run asks millions).
  void forgetAsked() { asked_.clear(); }
  int redraws() const { return redraws_; }

  void redraw() override { ++redraws_; }
  int messageBox(const QString& title, const QString& message, const QStringList& captions) override;
  SystemAnswer systemMessage(const QString& text, const QString& title, SystemIcon icon,
                             SystemButtons buttons) override;
  int popupMenu(const QStringList& items, const QPoint& globalPos) override;
  std::optional<QString> promptText(const QString& title, const QString& label, const QString& text) override;

 private:
  std::deque<int> boxAnswers_;
  std::deque<SystemAnswer> systemAnswers_;
  std::deque<int> menuAnswers_;
  std::deque<std::optional<QString>> promptAnswers_;
  std::function<void()> duringBox_;
  std::vector<Asked> asked_;
  int redraws_ = 0;
};

}  // namespace qinglan::test
