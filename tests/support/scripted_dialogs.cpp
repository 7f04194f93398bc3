#include "support/scripted_dialogs.h"

namespace qinglan::test {

int ScriptedDialogs::messageBox(const QString& title, const QString& message, const QStringList& captions) {
  asked_.push_back({Asked::Kind::MessageBox, title, message, captions, SystemIcon::None, SystemButtons::Ok});
  if (duringBox_) duringBox_();
  if (boxAnswers_.empty()) return 0;
  const int answer = boxAnswers_.front();
  boxAnswers_.pop_front();
  return answer;
}

SystemAnswer ScriptedDialogs::systemMessage(const QString& text, const QString& title, SystemIcon icon,
                                            SystemButtons buttons) {
  asked_.push_back({Asked::Kind::SystemMessage, title, text, {}, icon, buttons});
  if (duringBox_) duringBox_();
  if (systemAnswers_.empty()) return SystemAnswer::Ok;
  const SystemAnswer answer = systemAnswers_.front();
  systemAnswers_.pop_front();
  return answer;
}

int ScriptedDialogs::popupMenu(const QStringList& items, const QPoint&) {
  asked_.push_back({Asked::Kind::PopupMenu, {}, {}, items, SystemIcon::None, SystemButtons::Ok});
  if (duringBox_) duringBox_();
  if (menuAnswers_.empty()) return -1;
  const int answer = menuAnswers_.front();
  menuAnswers_.pop_front();
  return answer;
}

std::optional<QString> ScriptedDialogs::promptText(const QString& title, const QString& label, const QString&) {
  asked_.push_back({Asked::Kind::Prompt, title, label, {}, SystemIcon::None, SystemButtons::Ok});
  if (duringBox_) duringBox_();
  std::optional<QString> answer;
  if (!promptAnswers_.empty()) {
    answer = promptAnswers_.front();
    promptAnswers_.pop_front();
  }
  return answer;
}

}  // namespace qinglan::test
