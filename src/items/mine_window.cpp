#include "items/mine_window.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/request_envelope.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/image_button.h"
#include "ui/skin.h"
#include "ui/text.h"
#include "ui/ticker.h"

namespace qinglan {
namespace {

// Below the game screen's header and left of its side buttons, which stay in view.
// The score top right, where the game's help says it is.
constexpr QRect kForemanPanel{24, 164, 520, 44};
constexpr QRect kScorePanel{560, 164, 384, 44};
constexpr int kStartWidth = 200;

// A cut spirit stone: facets lit from the top left around a glowing table,
// an ink rim and a glint, drawn to any size and at the screen's pixel ratio.
QImage stonePicture(int side, qreal ratio) {
  QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = side;
  auto at = [s](double x, double y) { return QPointF(s * x, s * y); };
  const QPointF rim[] = {at(0.5, 0.04), at(0.9, 0.3), at(0.86, 0.7), at(0.5, 0.96), at(0.14, 0.7), at(0.1, 0.3)};
  const QPointF table[] = {at(0.5, 0.24), at(0.7, 0.36), at(0.67, 0.6), at(0.5, 0.72), at(0.33, 0.6), at(0.3, 0.36)};
  QRadialGradient glow(at(0.5, 0.5), s * 0.5);
  glow.setColorAt(0, toColor(palette::kJadeLight, 160));
  glow.setColorAt(1, toColor(palette::kJadeLight, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(at(0.5, 0.5), s * 0.5, s * 0.5);
  // Facets between rim and table, lighter where they face the light.
  const double light[] = {0.85, 0.55, 0.25, 0.1, 0.35, 0.7};
  for (int i = 0; i < 6; ++i) {
    const int j = (i + 1) % 6;
    const QPolygonF facet{rim[i], rim[j], table[j], table[i]};
    p.setBrush(toColor(palette::kJadeDeep).lighter(100 + static_cast<int>(light[i] * 120)));
    p.drawPolygon(facet);
  }
  QLinearGradient top(table[5], table[2]);
  top.setColorAt(0, toColor(palette::kMist));
  top.setColorAt(1, toColor(palette::kJade));
  p.setBrush(top);
  p.drawPolygon(QPolygonF(std::begin(table), std::end(table)));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(toColor(palette::kMist, 140), std::max(0.6, s / 60)));
  for (int i = 0; i < 6; ++i) p.drawLine(rim[i], table[i]);
  p.setPen(QPen(toColor(palette::kInk), std::max(1.0, s / 30), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolygon(QPolygonF(std::begin(rim), std::end(rim)));
  // A four-pointed glint on the lit shoulder.
  const QPointF g = at(0.36, 0.3);
  const double r = s * 0.09;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawPolygon(QPolygonF{g + QPointF(0, -r), g + QPointF(r * 0.2, -r * 0.2), g + QPointF(r, 0),
                          g + QPointF(r * 0.2, r * 0.2), g + QPointF(0, r), g + QPointF(-r * 0.2, r * 0.2),
                          g + QPointF(-r, 0), g + QPointF(-r * 0.2, -r * 0.2)});
  return image;
}

}  // namespace

MineWindow::MineWindow(MineContext context, QWidget* owner)
    : SceneWindow(QStringLiteral("闲云城"), WindowId::Mining, owner, context.windows, context.mainWindow),
      context_(context) {
  buildControls();
  timer_ = new Ticker(QStringLiteral("时钟_计时"), this, [this] { tick(); });
  // Leaving during a run ends it: nothing is sent.
  connect(this, &Form::closing, this, [this] { timer_->stop(); });
}

void MineWindow::buildControls() {
  QFrame* scorePanel = makePanel(this, {}, kScorePanel);
  makeLabel(scorePanel, QStringLiteral("标签_灵石1"), QStringLiteral("获得灵石："), {16, 6, 100, 32});
  score_ = makeLabel(scorePanel, QStringLiteral("标签_灵石"), QStringLiteral("0"), {116, 6, 110, 32});
  countdown_ =
      makeLabel(scorePanel, QStringLiteral("标签_计时"), toQString(mineTimerText(kMineSeconds)), {236, 6, 136, 32});
  QFrame* foreman = makePanel(this, {}, kForemanPanel);
  makeLabel(foreman, {}, QStringLiteral("包工头："), {16, 6, 70, 32});
  makeLabel(foreman, QStringLiteral("标签_对话内容"), QStringLiteral("我挖，我挖，我挖挖挖~"),
            {86, 6, kForemanPanel.width() - 102, 32});

  area_ = makePanel(this, QStringLiteral("分组框_点击范围"), kPlayArea);
  start_ = makeButton(area_, QStringLiteral("按钮_开始"), QStringLiteral("开始挖灵石"),
                      {(kPlayArea.width() - kStartWidth) / 2, kPlayArea.height() / 2 - 24, kStartWidth, 48});
  stone_ = makeImageButton(area_, QStringLiteral("图片框_灵石"), {1, 1, kFirstSide, kFirstSide},
                           stonePicture(kFirstSide, devicePixelRatioF()));
  stone_->hide();
  connect(start_, &QPushButton::clicked, this, &MineWindow::startPressed);
  connect(stone_, &QAbstractButton::clicked, this, &MineWindow::stoneClicked);
}

void MineWindow::open() { enterScene(toQString(kBackdrop), 0); }

void MineWindow::startPressed() {
  const int answer = context_.boxes.infoBox(
      this, QStringLiteral("小游戏"),
      QStringLiteral(
          "开始后屏幕会出现灵石，点击获得灵石，获得的所有灵石会在右上角显示。请在规定时间内，获得更多的灵石。"
          "是否立刻开始小游戏？"),
      QStringLiteral("确定&&取消"));
  if (answer != 0) return;
  run_.start();
  score_->setText(QStringLiteral("0"));
  countdown_->setText(toQString(mineTimerText(run_.remaining())));
  stone_->show();
  stone_->raise();
  start_->hide();
  timer_->setPeriod(1000);
}

void MineWindow::stoneClicked() {
  if (!run_.running()) return;
  const MineRun::Click click = run_.click(context_.random, area_->width(), area_->height(), stone_->width());
  score_->setText(QString::number(run_.score()));
  placeStone(click.stone);
}

void MineWindow::placeStone(const StonePlace& place) {
  stone_->setGeometry(place.left, place.top, place.side, place.side);
  stone_->setPictures(stonePicture(place.side, devicePixelRatioF()));
}

void MineWindow::tick() {
  if (!run_.tick()) {
    countdown_->setText(toQString(mineTimerText(run_.remaining())));
    return;
  }
  countdown_->setText(toQString(mineTimerText(run_.remaining())));
  timer_->stop();
  stone_->hide();
  const int score = run_.score();
  const int answer = context_.boxes.infoBox(this, QStringLiteral("挖矿结束"), toQString(mineEndText(score)),
                                            QStringLiteral("立即领取&&再玩一次"));
  if (answer == 0) {
    context_.sender.send("挖矿游戏", {std::to_string(score)});
    return;
  }
  if (!Form::closedWindow(this)) start_->show();
}

}  // namespace qinglan
