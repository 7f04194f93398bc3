#include "world/world_map_window.h"

#include "shell/game_screen.h"
#include "shell/game_screen_rules.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/scene_layout.h"
#include "ui/text.h"
#include "world/world_places.h"

namespace qinglan {
namespace {

constexpr QSize kPlaceButton{96, 34};

// Where each place sits on the map: its button's centre.
struct Spot {
  std::string_view place;
  QPoint centre;
};
constexpr Spot kSpots[] = {
    {"荒岩州", {290, 250}}, {"鬼怒岛", {110, 470}}, {"天清峰", {470, 205}}, {"雷泽丘", {640, 250}},
    {"西魔界", {230, 380}}, {"东羽岛", {880, 600}}, {"药仙谷", {350, 330}}, {"玄冰潭", {590, 350}},
    {"黑岩山", {320, 480}}, {"白马湖", {570, 470}}, {"异族", {720, 400}},   {"炼妖塔", {450, 580}},
    {"天道山", {470, 290}}, {"仙妖谷", {300, 600}}, {"万魔渊", {640, 590}}, {"渡劫", {770, 500}},
    {"龙", {140, 560}},     {"凤", {800, 150}},
};
constexpr QPoint kTownCentre{470, 410};

QRect around(QPoint centre, QSize size) { return QRect(centre - QPoint(size.width() / 2, size.height() / 2), size); }

QPoint spotOf(std::string_view place) {
  for (const Spot& s : kSpots)
    if (s.place == place) return s.centre;
  return {};
}

// The button reads the place the map shows (堕仙谷 for the tribulation).
QString captionOf(const WorldPlace& place) {
  std::string_view button = place.button;
  button.remove_prefix(std::string_view("超级按钮_").size());
  return toQString(button);
}

}  // namespace

WorldMapWindow::WorldMapWindow(WorldMapContext context, QWidget* owner)
    : Form(QStringLiteral("活动"), WindowId::WorldMap, owner, &context.windows), context_(std::move(context)) {
  setFixedSize(kSize);
  setFocusPolicy(Qt::ClickFocus);
  ground_ = makePictureBox(this, QStringLiteral("图片框_底图"), rect());
  // The map itself is the main window's backdrop; this picture stays clear.
  ground_->setOpacity(0);

  for (const WorldPlace& place : worldPlaces()) {
    auto* button =
        makeImageButton(this, toQString(place.button), around(spotOf(place.place), kPlaceButton), {}, captionOf(place));
    const QString name = toQString(place.place);
    connect(button, &QAbstractButton::clicked, this, [this, name] { choose(name); });
  }
  auto* town =
      makeImageButton(this, toQString(kTownButton), around(kTownCentre, {112, 40}), {}, QStringLiteral("闲云城"));
  connect(town, &QAbstractButton::clicked, this, &WorldMapWindow::townClicked);
  auto* leaveButton = makeButton(this, QStringLiteral("按钮_离开"), QStringLiteral("离开"), layout::kMapLeaveButton);
  connect(leaveButton, &QPushButton::clicked, this, &WorldMapWindow::leave);

  // Only the buttons take the pointer: the game screen's own controls stay
  // usable through the clear map, as they are under any scene.
  QRegion buttons;
  for (const QAbstractButton* button : findChildren<QAbstractButton*>()) buttons += button->geometry();
  setMask(buttons);

  if (GameScreen* screen = openGameScreen(context_.windows)) screen->setFunctionBarShown(false);
  placeOnClient();
}

void WorldMapWindow::choose(const QString& place) {
  context_.activity.place = place.toStdString();
  QWidget* owner = parentWidget();
  close();
  if (context_.openBoss) context_.openBoss(owner);
}

void WorldMapWindow::townClicked() {
  if (context_.scriptCheck.pending) {
    if (context_.openScriptCheck) context_.openScriptCheck(parentWidget());
    return;
  }
  if (townEntryRefused(context_.status.evil)) {
    // The map's own refusal ends with a full stop; the map stays open.
    context_.boxes.infoBox(this, toQString(kTownGuardTitle), toQString(kTownGuardText) + QStringLiteral("。"));
    return;
  }
  if (context_.enterTown) context_.enterTown();
}

void WorldMapWindow::leave() {
  closeScene(context_.windows, context_.mainWindow, this);
  close();
}

}  // namespace qinglan
