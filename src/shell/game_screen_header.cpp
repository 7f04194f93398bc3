#include "shell/game_screen_header.h"

#include <QLinearGradient>
#include <QPainter>

#include "ui/controls.h"
#include "ui/skin.h"

namespace qinglan {
namespace {

constexpr int kAvatarSide = 96;
constexpr int kBarHeight = 14;
constexpr int kTextLeft = kAvatarSide + 14;

// The bar's fill: cinnabar, lighter at the top, stretched to its width.
QImage barPicture() {
  QImage image(kHealthBarFullWidth, kBarHeight, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  QLinearGradient fill(0, 0, 0, kBarHeight);
  fill.setColorAt(0, toColor(palette::kCinnabar).lighter(150));
  fill.setColorAt(1, toColor(palette::kCinnabar));
  p.fillRect(image.rect(), fill);
  return image;
}

}  // namespace

GameScreenHeader::GameScreenHeader(QWidget* parent, QPoint at) {
  avatar_ = makePictureBox(parent, QStringLiteral("图片框_头像"), {at, QSize(kAvatarSide, kAvatarSide)});
  avatar_->setCursor(Qt::PointingHandCursor);
  const int left = at.x() + kTextLeft;
  // An ink plate under the name and health, so they read on light backdrops
  // (the world map's paper) as on dark ones.
  makePanel(parent, QString(), {left - 8, at.y(), kHealthBarFullWidth + 16, 62});
  name_ = makeLabel(parent, QStringLiteral("标签_头像_道号"), {}, {left, at.y() + 4, kHealthBarFullWidth, 28});
  name_->setFont(uiFont(20, true));
  health_ = makeLabel(parent, QStringLiteral("标签_头像_血量"), {}, {left, at.y() + 36, kHealthBarFullWidth, 22});
  track_ = makePanel(parent, QString(), {left, at.y() + 66, kHealthBarFullWidth, kBarHeight});
  bar_ = makePictureBox(parent, QStringLiteral("图片框_头像_血槽"), {left, at.y() + 66, 0, kBarHeight});
  bar_->setPicture(barPicture());
}

void GameScreenHeader::show(const HeaderView& view) {
  name_->setText(QString::fromStdString(view.name));
  health_->setText(QString::fromStdString(view.healthText));
  bar_->resize(view.barWidth, bar_->height());
  bar_->setVisible(view.barWidth > 0);
}

void GameScreenHeader::setAvatar(const QImage& picture) {
  if (picture.isNull()) {
    avatar_->clear();
    return;
  }
  avatar_->setPicture(picture);
}

}  // namespace qinglan
