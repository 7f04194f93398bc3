#pragma once
// The amount panel a window lays over itself where something goes in by
// number (the trade's offer, the alchemy furnace): 数量 in an edit box that
// starts at "1", 确认 and 取消. Hidden until opened; 取消 closes it.

#include <QRect>
#include <QString>
#include <functional>
#include <string>

class QFrame;
class QWidget;

namespace qinglan {

class EditBox;

class QuantityPanel {
 public:
  // `name` is the panel's objectName; `confirmed` runs on 确认 and decides
  // itself whether to close the panel.
  QuantityPanel(QWidget* parent, const QString& name, const QRect& area, std::function<void()> confirmed);
  // 取消 reaches back to this object.
  QuantityPanel(const QuantityPanel&) = delete;
  QuantityPanel& operator=(const QuantityPanel&) = delete;

  // Shown above its siblings.
  void open();
  // Hidden, the amount back to "1".
  void close();
  std::string typed() const;

 private:
  QFrame* frame_;
  EditBox* amount_;
};

}  // namespace qinglan
