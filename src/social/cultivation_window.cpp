#include "social/cultivation_window.h"

#include <QLabel>
#include <QPushButton>

#include "core/request_envelope.h"
#include "shell/main_window.h"
#include "social/meeting_rules.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/edit_box.h"
#include "ui/text.h"

namespace qinglan {
namespace {

constexpr QPoint kOffset{308, 430};
constexpr QPoint kChallengeAt{8, 75};
constexpr QSize kChallengePanel{385, 146};

}  // namespace

CultivationWindow::CultivationWindow(CultivationContext context, QWidget* owner)
    : Form(QStringLiteral("修炼"), WindowId::Cultivation, owner, &context.windows, Look::Card), context_(context) {
  setFixedSize(kSize);
  auto* outer = makePanel(this, QStringLiteral("分组框_修炼"), QRect(QPoint(0, 0), kSize));
  makeTitleLabel(outer, QStringLiteral("修炼"), {0, 8, kSize.width(), 30});
  auto* tab = makeButton(outer, QStringLiteral("超级按钮_挑战"), QStringLiteral("挑战道友"), {16, 40, 110, 30});
  connect(tab, &QPushButton::clicked, this, &CultivationWindow::showChallenge);

  challengePanel_ = makePanel(outer, QStringLiteral("分组框_挑战"), QRect(kChallengeAt, kChallengePanel));
  makeLabel(challengePanel_, QStringLiteral("标签_挑战说明"), QStringLiteral("与道友切磋一场，需消耗战术一张。"),
            {12, 10, kChallengePanel.width() - 24, 28});
  name_ = makeEditBox(challengePanel_, QStringLiteral("编辑框_道号_挑战"), {12, 50, kChallengePanel.width() - 24, 34});
  name_->setHint(toQString(kPartnerNameHint));
  auto* go = makeButton(challengePanel_, QStringLiteral("按钮_挑战"), QStringLiteral("挑战"), {12, 98, 120, 36});
  connect(go, &QPushButton::clicked, this, &CultivationWindow::challenge);
}

void CultivationWindow::open() {
  context_.mainWindow.switchBackdrop(QStringLiteral("修炼_背景"), kCultivationCloudLevel, false, false);
  placeOnClient(kOffset);
  challengePanel_->move(kChallengeAt);
  challengePanel_->show();
}

void CultivationWindow::showChallenge() {
  context_.mainWindow.switchBackdrop(QStringLiteral("挑战_背景"), kCultivationCloudLevel, false, false);
  challengePanel_->move(kChallengeAt);
  challengePanel_->show();
}

void CultivationWindow::challenge() {
  const auto name = typedName(name_->text().toStdString());
  if (!name) {
    context_.boxes.infoBox(this, QStringLiteral("挑战道友"), QStringLiteral("挑战的道友道号不能为空。"));
    return;
  }
  const int pressed = context_.boxes.infoBox(this, QStringLiteral("挑战"), toQString(duelQuestion(*name)),
                                             QStringLiteral("确定&&取消"));
  if (pressed == 0) context_.sender.send("战斗_挑战道友", {*name});
}

}  // namespace qinglan
