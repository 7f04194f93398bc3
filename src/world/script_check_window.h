#pragma once
// The script check "脚本检测 切勿恶意使用脚本导致封号": a random code of four
// characters to type back. Laid modally over its owner (the game screen): a
// veil under it takes every click meant for the windows below, and nothing
// waits for it to close. A correct answer lowers the pending flag and closes
// the window; a wrong one says "验证码错误。" in a system box and keeps the
// code.

#include <QPointer>

#include "ui/form.h"
#include "world/script_check_state.h"

class QLabel;
class QLineEdit;

namespace qinglan {

class Boxes;
class Random;

class ScriptCheckWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{360, 170};

  // Shows the zone's code, or else a fresh one, centred over the owner.
  ScriptCheckWindow(QWidget* owner, WindowRegistry* registry, const Boxes& boxes, ScriptCheckState& state,
                    Random& random);
  ~ScriptCheckWindow() override;

 signals:
  // A correct answer, just before the window closes.
  void passed(const QString& code);

 private:
  void confirm();

  const Boxes& boxes_;
  ScriptCheckState& state_;
  QPointer<QWidget> veil_;
  QLabel* code_ = nullptr;
  QLineEdit* entry_ = nullptr;
};

}  // namespace qinglan
