#include "world/service_window.h"

#include <QLabel>
#include <QPushButton>

#include "core/request_envelope.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/skin.h"
#include "ui/text.h"
#include "ui/ticker.h"
#include "world/town_art.h"

namespace qinglan {
namespace {

constexpr QRect kKeeperFigure{60, 150, 180, 230};
constexpr QRect kDialogue{24, 400, 270, 120};
constexpr QSize kGuidePanel{550, 560};
constexpr QSize kRegistryPanel{470, 250};
constexpr QRect kBusiness{24, 80, 422, 150};
constexpr QSize kTombPanel{440, 230};

struct KeeperLook {
  const char* glyph;
  palette::Rgb tint;
};

KeeperLook keeperLook(ServicePanel panel) {
  switch (panel) {
    case ServicePanel::Registry: return {"户", {0x4f, 0x7f, 0xc4}};
    case ServicePanel::Tomb: return {"墓", palette::kInkMist};
    case ServicePanel::Guide: break;
  }
  return {"晓", palette::kJade};
}

QLabel* panelTitle(QWidget* panel, const QString& text) {
  auto* title = new QLabel(text, panel);
  title->setFont(titleFont(18));
  title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(toColor(palette::kGold).name()));
  title->setGeometry(16, 10, panel->width() - 32, 28);
  title->show();
  return title;
}

}  // namespace

ServiceWindow::ServiceWindow(ServiceContext context, const QString& keeper, QWidget* owner)
    : SceneWindow(QStringLiteral("百晓通"), WindowId::Service, owner, context.windows, context.mainWindow),
      context_(std::move(context)),
      keeper_(keeper) {
  const KeeperLayout layout = keeperLayout(keeper_.toStdString());
  buildKeeper(layout);
  const QPoint at(layout.x, layout.y);
  switch (layout.panel) {
    case ServicePanel::Guide: buildGuide(at); break;
    case ServicePanel::Registry: buildRegistry(at); break;
    case ServicePanel::Tomb: buildTomb(at); break;
  }
  // The timer goes with the window; the countdown stays where it was.
  tombTimer_ = new Ticker(QStringLiteral("时钟_计时"), this, [this] { tombTick(); });
  connect(this, &Form::closing, this, [this] { tombTimer_->stop(); });
  maskToControls(*this);
}

void ServiceWindow::buildKeeper(const KeeperLayout& layout) {
  const KeeperLook look = keeperLook(layout.panel);
  auto* figure = makePictureBox(this, QStringLiteral("图片框_掌柜"), kKeeperFigure);
  figure->setPicture(townFigure(QString::fromUtf8(look.glyph), look.tint, kKeeperFigure.size()));
  auto* dialogue = makePanel(this, QStringLiteral("分组框_对话"), kDialogue);
  panelTitle(dialogue, keeper_);
  auto* text = makeLabel(dialogue, QStringLiteral("标签_对话内容"), toQString(layout.dialogue),
                         {16, 44, kDialogue.width() - 32, kDialogue.height() - 54});
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ServiceWindow::buildGuide(const QPoint& at) {
  auto* panel = makePanel(this, QStringLiteral("分组框_百晓通"), QRect(at, kGuidePanel));
  panelTitle(panel, QStringLiteral("苍澜排行榜"));
  if (context_.webPages)
    context_.webPages(panel, QStringLiteral("浏览框_闲云聊天室"),
                      QRect(12, 44, kGuidePanel.width() - 24, kGuidePanel.height() - 56), context_.guidePage);
}

void ServiceWindow::buildRegistry(const QPoint& at) {
  auto* panel = makePanel(this, QStringLiteral("分组框_户籍办理"), QRect(at, kRegistryPanel));
  panelTitle(panel, QStringLiteral("户籍办理"));
  auto* renameBusiness =
      makeButton(panel, QStringLiteral("按钮_改名业务"), QStringLiteral("更改道号"), {24, 44, 130, 30});
  auto* passwordBusiness =
      makeButton(panel, QStringLiteral("按钮_改密业务"), QStringLiteral("修改密码"), {170, 44, 130, 30});
  connect(renameBusiness, &QPushButton::clicked, this, [this] { showBusiness(true); });
  connect(passwordBusiness, &QPushButton::clicked, this, [this] { showBusiness(false); });
  businessHint_ = makeLabel(panel, QStringLiteral("标签_业务提示"), QStringLiteral("请选择要办理的业务。"), kBusiness);
  businessHint_->setAlignment(Qt::AlignCenter);

  renamePanel_ = makePanel(panel, QStringLiteral("分组框_改名"), kBusiness);
  makeLabel(renamePanel_, QStringLiteral("标签_改名说明"), QStringLiteral("新道号（需改名卡一张，小费100灵石）："),
            {16, 12, 390, 28});
  newName_ = makeEditBox(renamePanel_, QStringLiteral("编辑框_道号_改名"), {16, 48, 390, 34});
  newName_->setHint(toQString(kRenameHint));
  newName_->setHintKeptOnFocus(true);
  auto* rename =
      makeButton(renamePanel_, QStringLiteral("按钮_修改道号"), QStringLiteral("修改道号"), {16, 98, 130, 36});
  connect(rename, &QPushButton::clicked, this, &ServiceWindow::askRename);

  passwordPanel_ = makePanel(panel, QStringLiteral("分组框_改密"), kBusiness);
  makeLabel(passwordPanel_, QStringLiteral("标签_改密说明"), QStringLiteral("新密码（小费100灵石，下次登录生效）："),
            {16, 12, 390, 28});
  newPassword_ = makeEditBox(passwordPanel_, QStringLiteral("编辑框_道号_改密"), {16, 48, 390, 34});
  newPassword_->setPasswordMode(true);
  newPassword_->setHint(toQString(kPasswordHint));
  auto* change =
      makeButton(passwordPanel_, QStringLiteral("按钮_修改密码"), QStringLiteral("修改密码"), {16, 98, 130, 36});
  connect(change, &QPushButton::clicked, this, &ServiceWindow::askPasswordChange);

  renamePanel_->hide();
  passwordPanel_->hide();
}

void ServiceWindow::buildTomb(const QPoint& at) {
  auto* panel = makePanel(this, QStringLiteral("分组框_古墓"), QRect(at, kTombPanel));
  panelTitle(panel, QStringLiteral("古墓探索"));
  makeLabel(panel, QStringLiteral("标签_古墓说明"), QStringLiteral("每次探索需静候三十息，中途离开则前功尽弃。"),
            {16, 44, kTombPanel.width() - 32, 28});
  tombLabel_ = makeLabel(panel, QStringLiteral("标签_计时用"), {}, {16, 80, kTombPanel.width() - 32, 60});
  tombLabel_->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(toColor(palette::kJadeLight).name()));
  auto* explore = makeButton(panel, QStringLiteral("按钮_探索古墓"), QStringLiteral("探索古墓"), {16, 166, 140, 40});
  connect(explore, &QPushButton::clicked, this, &ServiceWindow::exploreTomb);
}

void ServiceWindow::open() {
  enterScene(QString::fromStdString(keeperLayout(keeper_.toStdString()).backdrop), kServiceCloudLevel);
}

void ServiceWindow::showBusiness(bool rename) {
  businessHint_->hide();
  renamePanel_->setVisible(rename);
  passwordPanel_->setVisible(!rename);
  (rename ? renamePanel_ : passwordPanel_)->raise();
}

bool ServiceWindow::confirmed(const std::optional<std::string>& question, std::string_view whenEmpty) {
  if (!question) {
    context_.boxes.infoBox(this, toQString(kEmptyTitle), toQString(whenEmpty));
    return false;
  }
  return context_.boxes.infoBox(this, toQString(kRegistryTitle), toQString(*question), toQString(kRegistryButtons)) ==
         0;
}

void ServiceWindow::askRename() {
  const std::string name = newName_->text().toStdString();
  if (confirmed(renameQuestion(name), kEmptyName)) context_.sender.send("户部_更改道号", {name});
}

void ServiceWindow::askPasswordChange() {
  const std::string password = newPassword_->text().toStdString();
  if (!confirmed(passwordQuestion(password), kEmptyPassword)) return;
  const std::string machine = context_.machineCode ? context_.machineCode() : std::string();
  context_.sender.send("户部_修改密码", {password, machine});
}

void ServiceWindow::exploreTomb() {
  if (!startTombExploration(context_.tomb)) {
    context_.boxes.infoBox(this, toQString(kTombTitle), toQString(kTombBusy));
    return;
  }
  tombTimer_->setPeriod(kTombTickMs);
}

void ServiceWindow::tombTick() {
  const TombTick tick = qinglan::tombTick(context_.tomb);
  if (!tick.finished) {
    if (tombLabel_) tombLabel_->setText(toQString(tick.label));
    return;
  }
  tombTimer_->stop();
  if (tombLabel_) tombLabel_->clear();
  context_.sender.sendBare("古墓");
}

}  // namespace qinglan
