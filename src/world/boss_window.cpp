#include "world/boss_window.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "core/request_envelope.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/scene_layout.h"
#include "ui/skin.h"
#include "ui/text.h"
#include "world/boss_rules.h"
#include "world/world_places.h"

namespace qinglan {
namespace {

constexpr int kCloudLevel = 50;
// Below the game screen's header, clear of its side buttons.
constexpr QRect kFrame = layout::kBossFrame;
constexpr QRect kBarSlot{37, 212, kBossBarFullWidth, 22};
// Above the game screen's row of large buttons.

// The bar: cinnabar fading to ember, with a highlight along the top.
QImage barPicture() {
  QImage image(kBossBarFullWidth, kBarSlot.height(), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  QLinearGradient ground(0, 0, image.width(), 0);
  ground.setColorAt(0, toColor(palette::kCinnabar));
  ground.setColorAt(1, QColor(0xe0, 0x6a, 0x3a));
  p.fillRect(image.rect(), ground);
  p.fillRect(QRect(0, 0, image.width(), image.height() / 3), QColor(255, 255, 255, 50));
  return image;
}

// The frame: an ink card with a gold rim around the text and the bar.
QImage framePicture() {
  QImage image(kFrame.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(image.rect()).adjusted(1, 1, -1, -1), 8, 8);
  p.fillPath(path, toColor(palette::kInk, 225));
  p.setPen(QPen(toColor(palette::kGold), 2));
  p.drawPath(path);
  // The empty trough the bar runs in.
  const QRect trough = kBarSlot.translated(-kFrame.topLeft()).adjusted(-2, -2, 2, 2);
  p.fillRect(trough, toColor(palette::kInkSoft));
  p.setPen(QPen(toColor(palette::kInkMist), 1));
  p.drawRect(trough);
  return image;
}

}  // namespace

BossWindow::BossWindow(BossWindowContext context, QWidget* owner)
    : Form(QStringLiteral("活动"), WindowId::Boss, owner, &context.windows),
      context_(std::move(context)),
      place_(context_.activity.place) {
  setFixedSize(kSize);
  setFocusPolicy(Qt::ClickFocus);
  buildHealthBar();

  trainButton_ = makeButton(this, QStringLiteral("按钮_历练"), QStringLiteral("历练"), layout::bossButton(0));
  auto* seizeButton = makeButton(this, QStringLiteral("按钮_攻占"), QStringLiteral("攻占"), layout::bossButton(1));
  auto* leaveButton = makeButton(this, QStringLiteral("按钮_离开"), QStringLiteral("离开"), layout::bossButton(2));
  connect(trainButton_, &QPushButton::clicked, this, &BossWindow::train);
  connect(seizeButton, &QPushButton::clicked, this, &BossWindow::seize);
  connect(leaveButton, &QPushButton::clicked, this, &QWidget::close);
  connect(this, &Form::closing, this, [this] { closeScene(context_.windows, context_.mainWindow, this); });

  if (GameScreen* screen = openGameScreen(context_.windows)) {
    screen->setFunctionBarShown(false);
    screen->hideMessageArea();
  }
  placeOnClient();
  const PlaceBackdrop backdrop = placeBackdrop(place_);
  if (backdrop.animated) trainButton_->setText(toQString(kTribulationPlace));
  context_.mainWindow.switchBackdrop(toQString(backdrop.name), kCloudLevel, backdrop.animated, false);

  const bool boss = isBossPlace(place_);
  for (QWidget* control : {static_cast<QWidget*>(frame_), static_cast<QWidget*>(healthText_),
                           static_cast<QWidget*>(barSlot_), static_cast<QWidget*>(bar_)})
    control->setVisible(boss);
  // Only its own controls take the pointer; the game screen's stay usable
  // around them, as under any scene.
  QRegion controls(trainButton_->geometry().united(leaveButton->geometry()));
  if (boss) controls += kFrame;
  setMask(controls);
  if (boss) context_.sender.send("取BOSS血量", {place_});
}

void BossWindow::buildHealthBar() {
  frame_ = makePictureBox(this, QStringLiteral("图片框_边框"), kFrame);
  frame_->setPicture(framePicture());
  healthText_ = makeLabel(frame_, QStringLiteral("标签_BOSS血量"), {}, {0, 8, kFrame.width(), 26});
  healthText_->setAlignment(Qt::AlignCenter);
  barSlot_ = makePanel(this, QStringLiteral("分组框_血槽"), {kBarSlot.topLeft(), QSize(0, kBarSlot.height())}, true);
  bar_ = makePictureBox(barSlot_, QStringLiteral("图片框_血槽"), {0, 0, kBossBarFullWidth, kBarSlot.height()});
  bar_->setPicture(barPicture());
}

void BossWindow::showHealth(const std::string& dataText) {
  if (!isBossPlace(place_)) return;
  const BossBar bar = bossBar(dataText);
  healthText_->setText(toQString(bar.text));
  barSlot_->resize(bar.width, barSlot_->height());
}

void BossWindow::train() {
  switch (trainAction(context_.scriptCheck.pending, context_.activity.state, place_)) {
    case TrainAction::Nothing: return;
    case TrainAction::Busy:
      context_.boxes.infoBox(this, toQString(kBusyTitle), toQString(busyText(context_.activity.state)));
      return;
    case TrainAction::ChallengeBoss: context_.sender.send("挑战BOSS", {place_}); return;
    case TrainAction::EnterDungeon: context_.sender.sendDungeonState(place_); return;
  }
}

void BossWindow::seize() {
  switch (seizeAction(context_.activity.state, place_)) {
    case SeizeAction::Busy:
      context_.boxes.infoBox(this, toQString(kBusyTitle), toQString(busyText(context_.activity.state)));
      return;
    case SeizeAction::Ask:
      if (context_.boxes.infoBox(this, toQString(kSeizeTitle), toQString(kSeizeQuestion), toQString(kSeizeButtons)) ==
          0)
        context_.sender.sendSect("宗门_宗门战", place_);
      return;
    case SeizeAction::Protected:
      context_.boxes.infoBox(this, toQString(kSeizeTitle), toQString(kProtectedText));
      return;
  }
}

}  // namespace qinglan
