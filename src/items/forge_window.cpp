#include "items/forge_window.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/request_envelope.h"
#include "items/forge_light_view.h"
#include "items/forge_rules.h"
#include "items/item_catalogue.h"
#include "protocol/text.h"
#include "shell/forge_outcome.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/image_decode.h"
#include "ui/pointer_events.h"
#include "ui/resource_paths.h"
#include "ui/scene_layout.h"
#include "ui/skin.h"
#include "ui/text.h"
#include "ui/ticker.h"

namespace qinglan {
namespace {

constexpr QRect kForgeDialogue = layout::kKeeperDialogue;
// Under the slot, centred on it.
constexpr QRect kRefineButton{ForgeWindow::kSlot.center().x() - 105, ForgeWindow::kSlot.bottom() + 22, 100, 40};
constexpr QRect kRepairButton{ForgeWindow::kSlot.center().x() + 5, ForgeWindow::kSlot.bottom() + 22, 100, 40};
constexpr QRect kTreasurePanel{610, 170, 320, 410};
constexpr QSize kTreasureCell{62, 62};
constexpr QRect kSlotCaption{ForgeWindow::kSlot.left() - 25, ForgeWindow::kSlot.top() - 36, 200, 28};

// The slot waiting for a treasure: a dark socket with a gold rim.
QImage emptySocket(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(3, 3, -3, -3);
  QRadialGradient ground(r.center(), r.width() / 2);
  ground.setColorAt(0, toColor(palette::kInkSoft, 230));
  ground.setColorAt(1, toColor(palette::kInk, 240));
  p.setBrush(ground);
  p.setPen(QPen(toColor(palette::kGold, 220), 2, Qt::DashLine));
  p.drawRoundedRect(r, 14, 14);
  p.setFont(titleFont(size.height() / 3));
  p.setPen(toColor(palette::kGold, 90));
  p.drawText(r, Qt::AlignCenter, QStringLiteral("宝"));
  return image;
}

QLabel* panelTitle(QWidget* panel, const QString& text) {
  return makeTitleLabel(panel, text, {0, 8, panel->width(), 28});
}

}  // namespace

ForgeWindow::ForgeWindow(ForgeContext context, QWidget* owner)
    : SceneWindow(QStringLiteral("法宝"), WindowId::Forge, owner, context.windows, context.mainWindow),
      context_(std::move(context)),
      hover_(this, context_.services.tooltip, context_.services.pendingTooltip) {
  buildControls();
  animation_ = new Ticker(QStringLiteral("时钟_动画"), this, [this] { lightTick(); });
  watchdog_ = new Ticker(QStringLiteral("时钟_延迟检测"), this, [this] { watchdogFired(); });
  // Closed in any state (the sign-off closes without asking): nothing of
  // this window runs on.
  connect(this, &Form::closing, this, [this] {
    animation_->stop();
    watchdog_->stop();
  });
  maskToControls(*this);
}

ForgeWindow::~ForgeWindow() {
  // The list still reports the pointer leaving while the window goes.
  treasures_->disconnect(this);
}

void ForgeWindow::buildControls() {
  auto* dialogue = makePanel(this, QStringLiteral("分组框_对话"), kForgeDialogue);
  panelTitle(dialogue, QStringLiteral("百宝仙"));
  QLabel* line = makeLabel(dialogue, QStringLiteral("标签EX1"), toQString(kSmithLine),
                           {16, 42, kForgeDialogue.width() - 32, kForgeDialogue.height() - 52});
  line->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* panel = makePanel(this, QStringLiteral("分组框_装备栏"), kTreasurePanel);
  panelTitle(panel, QStringLiteral("背包法宝"));
  treasures_ = makeIconList(panel, QStringLiteral("图标列表框_装备栏"),
                            {10, 44, kTreasurePanel.width() - 20, kTreasurePanel.height() - 54}, kTreasureCell);
  connect(treasures_, &IconList::cellClicked, this, &ForgeWindow::treasureClicked);
  connect(treasures_, &IconList::cellEntered, this, &ForgeWindow::treasureEntered);
  connect(treasures_, &IconList::cellLeft, this, [this] { hover_.leave(); });

  QLabel* caption =
      makeLabel(this, QStringLiteral("标签_强化修理栏"), QStringLiteral("放入法宝 · 右键取出"), kSlotCaption);
  caption->setAlignment(Qt::AlignCenter);
  caption->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 5px; }")
                             .arg(toColor(palette::kGold).name(), toColor(palette::kInk, 200).name(QColor::HexArgb)));
  slot_ = makeImageButton(this, QStringLiteral("超级按钮_强化修理栏"), kSlot, emptySocket(kSlot.size()));
  PointerEvents* pointer = PointerEvents::of(slot_);
  connect(pointer, &PointerEvents::rightClicked, this, &ForgeWindow::emptySlot);
  connect(pointer, &PointerEvents::entered, this, &ForgeWindow::slotEntered);
  connect(pointer, &PointerEvents::left, this, [this] { hover_.leave(); });

  refineButton_ = makeButton(this, QStringLiteral("按钮_强化"), QStringLiteral("精炼"), kRefineButton);
  repairButton_ = makeButton(this, QStringLiteral("按钮_修理"), QStringLiteral("修理"), kRepairButton);
  connect(refineButton_, &QPushButton::clicked, this, &ForgeWindow::refine);
  connect(repairButton_, &QPushButton::clicked, this, &ForgeWindow::repair);
  leaveButton_ = findChild<QPushButton*>(QStringLiteral("按钮_离开"));

  // Over everything, and never in the way of a click.
  glow_ = makePictureBox(this, QStringLiteral("图片框_光效"), {});
  glow_->setAttribute(Qt::WA_TransparentForMouseEvents);
  glow_->setOpacity(0);
  glow_->hide();
}

void ForgeWindow::open() {
  enterScene(toQString(kForgeBackdrop), kForgeCloudLevel);
  closable_ = true;
  requestBag(context_.services.sender);
}

void ForgeWindow::redraw(const BagSnapshot& snapshot) {
  bag_ = bagGrid(snapshot.bag);
  treasures_->clearCells();
  RedrawIcons icons(context_.services.resources);
  for (const BagGrid::Cell& cell : forgeTreasures(bag_)) {
    treasures_->addCell(
        {icons(cell.record.id), {}, cell.slot, spokenItem(context_.services.catalogue, cell.record.id)});
  }
}

const ItemRecord* ForgeWindow::slotRecord() const {
  return forgeSlotFilled(forgeSlot_) ? bagRecord(bag_, static_cast<int>(leadingInteger(forgeSlot_))) : nullptr;
}

void ForgeWindow::treasureClicked(int index) {
  const int slot = treasures_->cell(index).slot;
  forgeSlot_ = std::to_string(slot);
  const ItemRecord* record = bagRecord(bag_, slot);
  slot_->setPictures(record ? itemIcon(context_.services, record->id) : QImage());
}

void ForgeWindow::emptySlot() {
  forgeSlot_.clear();
  slot_->setPictures(emptySocket(kSlot.size()));
}

void ForgeWindow::treasureEntered(int index) {
  hover_.enterRecord(bagRecord(bag_, treasures_->cell(index).slot), context_.services.catalogue);
}

void ForgeWindow::slotEntered() { hover_.enterRecord(slotRecord(), context_.services.catalogue); }

std::optional<std::string> ForgeWindow::slotTreasureName(std::string_view title) {
  if (!forgeSlotFilled(forgeSlot_)) {
    context_.services.boxes.infoBox(this, toQString(title), toQString(kForgeEmptySlot), toQString(kForgeNoticeButton));
    return std::nullopt;
  }
  const ItemRecord* record = slotRecord();
  return record ? context_.services.catalogue.definitionText(record->id, "名称") : std::string();
}

void ForgeWindow::refine() {
  const std::optional<std::string> name = slotTreasureName(kRefineTitle);
  if (!name) return;
  const int answer = context_.services.boxes.infoBox(this, toQString(kRefineTitle), toQString(refineQuestion(*name)),
                                                     toQString(kForgeQuestionButtons));
  if (answer != 0) return;
  lock(true);
  const PromptRequest request = forgeRequest(ForgeAction::Refine, forgeSlot_);
  context_.services.sender.send(request.type, std::span<const std::string>(request.values));
  watchdog_->setPeriod(kForgeWatchdogMs);
}

void ForgeWindow::repair() {
  const std::optional<std::string> name = slotTreasureName(kRepairTitle);
  if (!name) return;
  const int answer = context_.services.boxes.infoBox(this, toQString(kRepairTitle), toQString(repairQuestion(*name)),
                                                     toQString(kForgeQuestionButtons));
  if (answer != 0) return;
  // An ordinary request: the answer is a notice of the feed.
  const PromptRequest request = forgeRequest(ForgeAction::Repair, forgeSlot_);
  context_.services.sender.send(request.type, std::span<const std::string>(request.values));
}

void ForgeWindow::lock(bool locked) {
  closable_ = !locked;
  refineButton_->setVisible(!locked);
  repairButton_->setVisible(!locked);
  leaveButton_->setVisible(!locked);
}

void ForgeWindow::watchdogFired() {
  watchdog_->stop();
  if (!animation_->running()) lock(false);
}

void ForgeWindow::startLightEffect() {
  if (isClosed()) return;
  // A late outcome (after the watchdog) locks the window again while it plays.
  lock(true);
  if (!glow_->hasPicture())
    glow_->setPicture(loadResourceImage(context_.services.resources.runDir(), QStringLiteral("资源/背景/光效.png")));
  light_ = startForgeLight(kSlot.left(), kSlot.top(), kSlot.width(), kSlot.height());
  glow_->setOpacity(light_.opacity);
  glow_->setGeometry(light_.left(), light_.top(), light_.size, light_.size);
  glow_->show();
  glow_->raise();
  maskToControls(*this);
  animation_->setPeriod(ForgeLight::kPeriodMs);
}

void ForgeWindow::lightTick() {
  const LightStep step = stepForgeLight(light_, context_.random);
  showForgeLightStep(light_, step, *glow_, *slot_);
  if (step.finished) finish();
}

void ForgeWindow::finish() {
  ForgeOutcome& outcome = context_.outcome;
  if (outcome.lastText == kTreasureDestroyed) emptySlot();
  lock(false);
  animation_->stop();
  glow_->hide();
  slot_->move(kSlot.topLeft());
  maskToControls(*this);
  requestBag(context_.services.sender);
  context_.services.boxes.infoBox(this, toQString(kOutcomeTitle), toQString(outcome.lastText),
                                  toQString(kForgeNoticeButton));
  // The window may have closed while the box was open: only the outcome,
  // which outlives it, is touched from here.
  outcome.lastText.clear();
}

}  // namespace qinglan
