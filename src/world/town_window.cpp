#include "world/town_window.h"

#include <QLabel>
#include <QShortcut>
#include <algorithm>
#include <iterator>

#include "shell/game_screen.h"
#include "shell/scene.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/skin.h"
#include "ui/text.h"
#include "world/town_art.h"

namespace qinglan {
namespace {

struct Resident {
  TownCharacter who;
  const char* control;  // 图片框_<control>, 标签_名称_<control>
  const char* name;     // shown on its label
  const char* service;  // the line under the name
  const char* glyph;
  palette::Rgb tint;
};

constexpr palette::Rgb kViolet{0x8a, 0x6b, 0xb4};
constexpr palette::Rgb kOchre{0xb8, 0x86, 0x3b};
constexpr palette::Rgb kAzure{0x4f, 0x7f, 0xc4};

constexpr Resident kResidents[] = {
    {TownCharacter::Tomb, "茅山弟子", "茅山弟子", "古墓探秘·周二", "茅", palette::kInkMist},
    {TownCharacter::Foreman, "包工头", "包工头", "灵石矿·周一", "工", kOchre},
    {TownCharacter::ArenaKeeper, "未命名", "擂台使者", "演武擂台·周日", "擂", palette::kCinnabar},
    {TownCharacter::Forge, "百宝仙", "百宝仙", "法宝强化", "宝", palette::kGold},
    {TownCharacter::Shop, "钱万宝", "钱万宝", "商行", "钱", palette::kJade},
    {TownCharacter::Registry, "户部", "户部", "改名·改密", "户", kAzure},
    {TownCharacter::Matchmaker, "花月媒", "花月媒", "姻缘", "媒", kViolet},
};

// Two rows across the square, clear of the game screen's header, side
// buttons and bottom row, which stay usable around the scene.
constexpr QSize kResidentFigure{110, 140};
constexpr int kCell = 150;
constexpr QPoint kRows[] = {{70, 206}, {185, 436}};
constexpr QRect kTimePlate{420, 46, 300, 40};

QPoint cellCorner(int index) {
  const int row = index < 4 ? 0 : 1;
  const int column = row == 0 ? index : index - 4;
  return kRows[row] + QPoint(column * (kCell + 80), 0);
}

}  // namespace

TownWindow::TownWindow(TownContext context, QWidget* owner)
    : SceneWindow(QStringLiteral("闲云城"), WindowId::Town, owner, context.windows, context.mainWindow),
      context_(std::move(context)) {
  for (int i = 0; i < static_cast<int>(std::size(kResidents)); ++i) {
    const QPoint corner = cellCorner(i);
    addCharacter(kResidents[i].who, QRect(corner + QPoint((kCell - kResidentFigure.width()) / 2, 0), kResidentFigure));
  }
  time_ = makeLabel(this, QStringLiteral("标签_时辰"), {}, kTimePlate);
  time_->setAlignment(Qt::AlignCenter);
  time_->setFont(titleFont(20));
  time_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 6px; }")
                           .arg(toColor(palette::kGold).name(), toColor(palette::kInk, 220).name(QColor::HexArgb),
                                toColor(palette::kGold, 160).name(QColor::HexArgb)));
}

void TownWindow::addCharacter(TownCharacter who, const QRect& figure) {
  const Resident& c =
      *std::find_if(std::begin(kResidents), std::end(kResidents), [who](const Resident& k) { return k.who == who; });
  const QString control = QString::fromUtf8(c.control);
  auto* picture = makePictureBox(this, QStringLiteral("图片框_") + control, figure);
  picture->setPicture(townFigure(QString::fromUtf8(c.glyph), c.tint, figure.size()));
  picture->setCursor(Qt::PointingHandCursor);
  // The residents answer the digit keys in their order while the town has
  // the keyboard.
  const auto door = static_cast<int>(figures_.size()) + 1;
  picture->setToolTip(QStringLiteral("%1（%2）").arg(QString::fromUtf8(c.name)).arg(door));
  connect(picture, &PictureBox::clicked, this, [this, who] { visit(who); });
  auto* keys = new QShortcut(QKeySequence(Qt::Key_0 + door), this);
  keys->setContext(Qt::WidgetWithChildrenShortcut);
  connect(keys, &QShortcut::activated, picture, &PictureBox::clicked);
  figures_[who] = picture;

  const QRect label(figure.left() - (kCell - figure.width()) / 2, figure.bottom() + 6, kCell, 48);
  auto* name = makeLabel(this, QStringLiteral("标签_名称_") + control,
                         QString::fromUtf8(c.name) + QLatin1Char('\n') + QString::fromUtf8(c.service), label);
  name->setAlignment(Qt::AlignCenter);
  name->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 5px; }")
                          .arg(toColor(palette::kTextLight).name(), toColor(palette::kInk, 225).name(QColor::HexArgb),
                               toColor(c.tint).name()));
  names_[who] = name;
}

void TownWindow::open() {
  enterScene(QStringLiteral("闲云城_背景"), kCloudLevel);
  setFocus();
  showOfficeHours(townTimeAt(context_.clock.now()));
}

void TownWindow::showOfficeHours(const TownTime& at) {
  const TownView view = townView(at);
  for (TownCharacter office : {TownCharacter::Registry, TownCharacter::Matchmaker}) {
    figures_[office]->setVisible(view.officesOpen);
    if (!view.officesOpen) names_[office]->setText(toQString(view.officeLabel));
  }
  figures_[TownCharacter::ArenaKeeper]->setVisible(view.arenaKeeperPresent);
  if (!view.arenaKeeperPresent) names_[TownCharacter::ArenaKeeper]->setText(toQString(view.arenaKeeperLabel));
  time_->setText(QStringLiteral("闲云城 · %1 %2时").arg(toQString(at.weekday)).arg(at.hour));
  maskToControls(*this);
}

void TownWindow::visit(TownCharacter who) {
  const TownDoor door = townDoor(who, townTimeAt(context_.clock.now()));
  if (!door.opens) {
    context_.boxes.infoBox(this, toQString(door.title), toQString(door.text));
    return;
  }
  const TownDoors& doors = context_.doors;
  const WindowOpener* opener = nullptr;
  QString keeper;
  switch (door.target) {
    case TownTarget::Tomb: keeper = toQString(kKeeperTomb); break;
    case TownTarget::Registry: keeper = toQString(kKeeperRegistry); break;
    case TownTarget::Mine: opener = &doors.mine; break;
    case TownTarget::Arena: opener = &doors.arena; break;
    case TownTarget::Forge: opener = &doors.forge; break;
    case TownTarget::Shop: opener = &doors.shop; break;
    case TownTarget::MarriageBroker: opener = &doors.marriageBroker; break;
  }
  // The window behind the door belongs to the game screen, not the town.
  QWidget* owner = openGameScreen(context_.windows);
  if (!owner) owner = parentWidget();
  if (!keeper.isEmpty()) {
    if (!doors.service) return;
    doors.service(owner, keeper);
  } else {
    if (!*opener) return;
    (*opener)(owner);
  }
  close();
}

}  // namespace qinglan
