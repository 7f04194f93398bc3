#include "social/marriage_windows.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/request_envelope.h"
#include "shell/game_screen.h"
#include "shell/scene.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/edit_box.h"
#include "ui/picture_box.h"
#include "ui/skin.h"
#include "ui/text.h"
#include "world/town_art.h"

namespace qinglan {
namespace {

constexpr QRect kFigure{60, 150, 180, 230};
constexpr QRect kDialogue{24, 400, 300, 120};

QFrame* keeper(QWidget* window, const QString& name, const QString& glyph, palette::Rgb tint, const QString& text) {
  auto* figure = makePictureBox(window, QStringLiteral("图片框_掌柜"), kFigure);
  figure->setPicture(townFigure(glyph, tint, kFigure.size()));
  auto* dialogue = makePanel(window, QStringLiteral("分组框_对话"), kDialogue);
  makeTitleLabel(dialogue, name, {16, 10, kDialogue.width() - 32, 28});
  auto* line = makeLabel(dialogue, QStringLiteral("标签_对话内容"), text, {16, 44, kDialogue.width() - 32, 60});
  line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  line->setWordWrap(true);
  return dialogue;
}

}  // namespace

MarriageBrokerWindow::MarriageBrokerWindow(MarriageContext context, QWidget* owner)
    : SceneWindow(QStringLiteral("闲云城"), WindowId::MarriageBroker, owner, context.windows, context.mainWindow),
      context_(context) {
  keeper(this, QStringLiteral("花月媒"), QStringLiteral("媒"), palette::kCinnabar,
         QStringLiteral("千里姻缘一线牵，道友可有心仪之人？"));
  auto* panel = makePanel(this, QStringLiteral("分组框_喜结良缘"), {360, 200, 470, 230});
  makeTitleLabel(panel, QStringLiteral("喜结良缘"), {16, 10, 300, 28});
  makeLabel(panel, QStringLiteral("标签_喜结良缘说明"),
            QStringLiteral("求亲需婚书一张、聘礼灵石1000；好聚好散需休书一张、分手费灵石1000。"), {16, 44, 438, 50})
      ->setWordWrap(true);
  name_ = makeEditBox(panel, QStringLiteral("编辑框_道号_喜结良缘"), {16, 104, 438, 34});
  name_->setHint(toQString(kPartnerNameHint));
  auto* propose = makeButton(panel, QStringLiteral("按钮_喜结良缘"), QStringLiteral("喜结良缘"), {16, 160, 140, 40});
  auto* part = makeButton(panel, QStringLiteral("按钮_好聚好散"), QStringLiteral("好聚好散"), {172, 160, 140, 40});
  connect(propose, &QPushButton::clicked, this, &MarriageBrokerWindow::propose);
  connect(part, &QPushButton::clicked, this, &MarriageBrokerWindow::partWays);
  maskToControls(*this);
}

void MarriageBrokerWindow::open() { enterScene(QStringLiteral("花月媒_背景"), kBrokerCloudLevel); }

void MarriageBrokerWindow::propose() {
  const auto name = typedName(name_->text().toStdString());
  if (!name) {
    context_.boxes.infoBox(this, QStringLiteral("道侣"), QStringLiteral("输入的道号不能为空。"));
    return;
  }
  if (context_.boxes.infoBox(this, QStringLiteral("道侣"), toQString(kProposalQuestion),
                             QStringLiteral("确定&&取消")) == 0)
    context_.sender.send("喜结良缘", {*name});
}

void MarriageBrokerWindow::partWays() {
  if (context_.boxes.infoBox(this, QStringLiteral("道侣"), toQString(kPartingQuestion), QStringLiteral("确定&&取消")) ==
      0)
    context_.sender.sendBare("好聚好散");
}

ResidenceWindow::ResidenceWindow(MarriageContext context, int hour, WindowOpener alchemyRoom, QWidget* owner)
    : SceneWindow(QStringLiteral("闲云城"), WindowId::Residence, owner, context.windows, context.mainWindow),
      context_(context),
      view_(residenceView(hour)),
      alchemyRoom_(std::move(alchemyRoom)) {
  keeper(this, QStringLiteral("仙府"), QStringLiteral("府"), view_.night ? palette::kJadeDeep : palette::kJade,
         toQString(view_.dialogue));
  auto* dual = makeButton(this, QStringLiteral("按钮_喜结良缘"), QStringLiteral("进入双修"), {360, 420, 150, 40});
  dual->setVisible(view_.night);
  connect(dual, &QPushButton::clicked, this, [this] { context_.sender.sendBare("进入双修"); });
  auto* alchemy =
      makeButton(this, QStringLiteral("按钮_进入炼丹室"), QStringLiteral("进入炼丹室"), {360, 480, 150, 40});
  connect(alchemy, &QPushButton::clicked, this, &ResidenceWindow::enterAlchemyRoom);
  maskToControls(*this);
}

void ResidenceWindow::open() { enterScene(toQString(view_.backdrop), view_.cloudLevel); }

void ResidenceWindow::enterAlchemyRoom() {
  if (GameScreen* screen = openGameScreen(windows())) screen->setFunctionBarShown(true);
  // The room belongs to the game screen, which outlives this window.
  QWidget* owner = openGameScreen(windows());
  if (!owner) owner = parentWidget();
  WindowOpener door = alchemyRoom_;
  close();
  if (door) door(owner);
}

}  // namespace qinglan
