#include "ui/quantity_panel.h"

#include "ui/controls.h"

namespace qinglan {

QuantityPanel::QuantityPanel(QWidget* parent, const QString& name, const QRect& area, std::function<void()> confirmed)
    : frame_(makePanel(parent, name, area)) {
  makeLabel(frame_, QStringLiteral("标签_内容4"), QStringLiteral("数量："), {16, 20, 60, 28});
  amount_ = makeEditBox(frame_, QStringLiteral("编辑框_数量"), {76, 20, 150, 28});
  amount_->setText(QStringLiteral("1"));
  QPushButton* ok = makeButton(frame_, QStringLiteral("按钮_数量确认"), QStringLiteral("确认"), {24, 74, 90, 34});
  QPushButton* cancel = makeButton(frame_, QStringLiteral("按钮_取消"), QStringLiteral("取消"), {136, 74, 90, 34});
  QObject::connect(ok, &QPushButton::clicked, frame_, [confirmed = std::move(confirmed)] { confirmed(); });
  QObject::connect(cancel, &QPushButton::clicked, frame_, [this] { close(); });
  frame_->hide();
}

void QuantityPanel::open() {
  frame_->show();
  frame_->raise();
}

void QuantityPanel::close() {
  frame_->hide();
  amount_->setText(QStringLiteral("1"));
}

std::string QuantityPanel::typed() const { return amount_->text().toStdString(); }

}  // namespace qinglan
