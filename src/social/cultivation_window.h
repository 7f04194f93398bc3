#pragma once
// The cultivation window "修炼" over the game screen's message area: for
// now its one page, the duel (超级按钮_挑战), where a 道号 is challenged for
// one 战术 card. Toggled by the game screen's 超级按钮_修炼; Esc closes it.

#include "ui/form.h"

class QFrame;

namespace qinglan {

class Boxes;
class EditBox;
class MainWindow;
class RequestSender;

struct CultivationContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  RequestSender& sender;
  const Boxes& boxes;
};

class CultivationWindow : public Form {
  Q_OBJECT
 public:
  // Low enough to leave the bottom buttons below it uncovered.
  static constexpr QSize kSize{401, 230};

  CultivationWindow(CultivationContext context, QWidget* owner);

  // Backdrop and place over the game screen.
  void open();

 protected:
  void escapePressed() override { close(); }

 private:
  void showChallenge();
  void challenge();

  CultivationContext context_;
  QFrame* challengePanel_ = nullptr;
  EditBox* name_ = nullptr;
};

}  // namespace qinglan
