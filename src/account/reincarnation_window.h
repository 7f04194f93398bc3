#pragma once
// The reincarnation window "转世投胎": a bowl of 孟婆汤 offered in a few
// words, drunk or left. It sends nothing.

#include "ui/form.h"

class QLabel;
class QPushButton;

namespace qinglan {

class ReincarnationWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{1024, 768};

  ReincarnationWindow(QWidget* owner, WindowRegistry* registry);

 private:
  QLabel* dialogue_;
  QPushButton* drinkButton_;
};

}  // namespace qinglan
