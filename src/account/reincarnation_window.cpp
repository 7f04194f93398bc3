#include "account/reincarnation_window.h"

#include <QLabel>
#include <QPushButton>

#include "account/character_creation.h"
#include "ui/controls.h"
#include "ui/text.h"

namespace qinglan {

ReincarnationWindow::ReincarnationWindow(QWidget* owner, WindowRegistry* registry)
    : Form(QStringLiteral("转世投胎"), WindowId::Reincarnation, owner, registry) {
  setFixedSize(kSize);
  QFrame* scene = makePanel(this, QStringLiteral("分组框_登录注册"), {262, 250, 500, 250});
  dialogue_ = makeLabel(scene, QStringLiteral("标签_对话内容"), {}, {28, 22, 444, 130});
  dialogue_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  drinkButton_ = makeButton(scene, QStringLiteral("按钮_喝下"), QStringLiteral("喝下"), {90, 176, 140, 42});
  QPushButton* leave = makeButton(scene, QStringLiteral("按钮_离开"), QStringLiteral("离开"), {270, 176, 140, 42});

  dialogue_->setText(toQString(kReincarnationText));
  drinkButton_->show();
  connect(drinkButton_, &QPushButton::clicked, drinkButton_, &QWidget::hide);
  connect(leave, &QPushButton::clicked, this, &QWidget::close);

  placeOnClient();
}

}  // namespace qinglan
