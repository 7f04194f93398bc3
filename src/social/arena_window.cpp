#include "social/arena_window.h"

#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include "core/request_envelope.h"
#include "social/meeting_rules.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/skin.h"
#include "ui/text.h"
#include "ui/ticker.h"

namespace qinglan {
namespace {

// Wide enough for an avatar and a name of eight characters beside it.
constexpr QSize kPlace{200, 120};
constexpr QSize kAvatar{72, 72};
// The first place on top, the others in a row below, like a podium.
constexpr std::array<QPoint, 5> kPlaceAt = {QPoint{372, 150}, QPoint{30, 330}, QPoint{250, 330}, QPoint{470, 330},
                                            QPoint{690, 330}};

QImage emptyAvatar() {
  QImage blank(kAvatar, QImage::Format_ARGB32_Premultiplied);
  blank.fill(Qt::transparent);
  return blank;
}

}  // namespace

ArenaWindow::ArenaWindow(ArenaContext context, QWidget* owner)
    : SceneWindow(QStringLiteral("闲云城"), WindowId::Arena, owner, context.windows, context.mainWindow),
      context_(std::move(context)) {
  for (std::size_t n = 0; n < places_.size(); ++n) {
    const QString place = toQString(kArenaPlaces[n]);
    // On an ink plate: the backdrop's mountains lie behind it.
    auto* rank = makeLabel(this, QStringLiteral("标签_") + place, place,
                           {kPlaceAt[n].x() + kPlace.width() / 2 - 40, kPlaceAt[n].y() - 32, 80, 28});
    rank->setAlignment(Qt::AlignCenter);
    rank->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; font-weight: bold; }")
                            .arg(toColor(palette::kGold).name(), toColor(palette::kInk).name()));
    QPushButton* button = makeButton(this, QStringLiteral("超级按钮_") + place, {}, QRect(kPlaceAt[n], kPlace));
    button->setAccessibleName(place);
    button->setIconSize(kAvatar);
    connect(button, &QPushButton::clicked, this, [this, n] { challenge(n); });
    places_[n] = button;
  }
  auto* refresh = makeButton(this, QStringLiteral("超级按钮_演武榜"), QStringLiteral("演武榜"), {640, 50, 120, 36});
  connect(refresh, &QPushButton::clicked, this, [this] { context_.sender.sendBare("演武榜数据"); });
  avatarTimer_ = new Ticker(QStringLiteral("时钟_刷新头像"), this, [this] { fetchAvatars(); });
  connect(this, &Form::closing, this, [this] { avatarTimer_->stop(); });
  maskToControls(*this);
}

void ArenaWindow::open() {
  enterScene(QStringLiteral("演武擂台_背景"), kArenaCloudLevel);
  context_.sender.sendBare("演武榜数据");
}

void ArenaWindow::showRanking(const std::string& dataText) {
  const auto names = arenaNames(dataText);
  for (std::size_t n = 0; n < places_.size(); ++n) {
    places_[n]->setText(toQString(names[n]));
    // Read as the place, then who holds it: an empty place has no text.
    places_[n]->setAccessibleName((toQString(kArenaPlaces[n]) + QLatin1Char(' ') + places_[n]->text()).trimmed());
    places_[n]->setIcon(QIcon(QPixmap::fromImage(emptyAvatar())));
  }
  avatarTimer_->setPeriod(kAvatarDelayMs);
}

void ArenaWindow::fetchAvatars() {
  avatarTimer_->stop();
  if (!context_.fetchAvatar) return;
  for (QPushButton* button : places_) {
    QPointer<QPushButton> target(button);
    const QString asked = button->text();
    context_.fetchAvatar(asked.toStdString(), [target, asked](const QImage& picture) {
      // A newer ranking may have put someone else there meanwhile.
      if (!target || target->text() != asked || picture.isNull()) return;
      target->setIcon(
          QIcon(QPixmap::fromImage(picture.scaled(kAvatar, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
    });
  }
}

void ArenaWindow::challenge(std::size_t place) {
  const QString holder = places_[place]->text();
  const int pressed = context_.boxes.infoBox(
      this, QStringLiteral("挑战"), toQString(placeQuestion(holder.toStdString())), QStringLiteral("确定&&取消"));
  if (pressed == 0) context_.sender.send("演武榜_挑战", {kArenaPlaces[place]});
}

}  // namespace qinglan
