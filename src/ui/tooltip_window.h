#pragma once
// The tooltip window "提示框": a small frameless window of its own (it has no
// owner) holding one label, shown and hidden by the item views on hover.

#include "ui/form.h"

class QLabel;

namespace qinglan {

class TooltipWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{194, 250};

  explicit TooltipWindow(WindowRegistry* registry);

  void setText(const QString& text);
  QString text() const;
  QLabel* label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* label_;
};

}  // namespace qinglan
