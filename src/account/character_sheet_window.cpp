#include "account/character_sheet_window.h"

#include <QLabel>
#include <QPainter>

#include "core/request_envelope.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/image_decode.h"
#include "ui/pointer_events.h"
#include "ui/resource_paths.h"
#include "ui/text.h"

namespace qinglan {
namespace {

constexpr QSize kPortraitBox{174, 319};
constexpr int kSlotSide = 60;

// The caption each label shows before the first sheet arrives.
constexpr const char* kCaptions[] = {"种族：获取中...", "性别：", "道侣：", "修为：", "境界：", "运势：", "在线：",
                                     "天赋：",          "血量：", "防御：", "武学：", "道法：", "身法：", "战力："};
constexpr const char* kLabelNames[] = {"标签_种族", "标签_性别", "标签_道侣", "标签_修为", "标签_等级",
                                       "标签_运势", "标签_在线", "标签_天赋", "标签_血量", "标签_防御",
                                       "标签_武学", "标签_道法", "标签_身法", "标签_战力"};

std::size_t slotIndex(EquipSlot slot) { return static_cast<std::size_t>(slot); }

QString slotControlName(EquipSlot slot) { return QStringLiteral("超级按钮_") + toQString(equipSlotWord(slot)); }

// The picture fitted into the box without distortion, centred.
QImage fitted(const QImage& picture, QSize box) {
  if (picture.isNull()) return {};
  // In the picture's own pixels, so a HiDPI twin stays sharp.
  const qreal ratio = picture.devicePixelRatio();
  const QSize pixels = box * ratio;
  QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QImage scaled = picture.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(1.0);
  QPainter(&canvas).drawImage((pixels.width() - scaled.width()) / 2, (pixels.height() - scaled.height()) / 2, scaled);
  canvas.setDevicePixelRatio(ratio);
  return canvas;
}

}  // namespace

CharacterSheetWindow::CharacterSheetWindow(QWidget* owner, WindowRegistry* registry, const SheetServices& services,
                                           EquippedItems& equipment)
    : Form(QStringLiteral("角色信息"), WindowId::CharacterSheet, owner, registry, Look::Card),
      services_(services),
      equipment_(equipment),
      hover_(this, services.tooltip, services.pendingTooltip) {
  setFixedSize(kSize);
  setFocusPolicy(Qt::ClickFocus);
  buildControls();
  placeOnClient(kOffset);
  services_.sender.sendBare("人物属性");
}

CharacterSheetWindow::~CharacterSheetWindow() {
  // Qt still tells the slots the pointer left while the window goes; the
  // hover they would stop is gone by then.
  for (ImageButton* button : slots_) button->disconnect(this);
}

void CharacterSheetWindow::buildControls() {
  QFrame* sheet = makePanel(this, QStringLiteral("分组框_属性"), QRect(QPoint(0, 0), kSize));
  makeTitleLabel(sheet, QStringLiteral("角色信息"), {0, 8, kSize.width(), 28});

  QFrame* portraitFrame = makePanel(sheet, QStringLiteral("分组框_立绘"), {14, 42, 190, 332});
  portrait_ = makePictureBox(portraitFrame, QStringLiteral("图片框_角色立绘"), QRect(QPoint(8, 6), kPortraitBox));

  QFrame* attributes = makePanel(sheet, QStringLiteral("分组框_属性_战力"), {216, 42, 273, 332});
  for (int i = 0; i < kLineCount; ++i)
    lines_[i] = makeLabel(attributes, QString::fromUtf8(kLabelNames[i]), QString::fromUtf8(kCaptions[i]),
                          {14, 8 + i * 22, 250, 22});

  for (EquipSlot slot : kEquipSlots) {
    const int x = 116 + static_cast<int>(slotIndex(slot)) * 106;
    ImageButton* button = makeImageButton(sheet, slotControlName(slot), {x, 386, kSlotSide, kSlotSide});
    slots_[slotIndex(slot)] = button;
    showSlot(slot, std::nullopt);
    const PointerEvents* events = PointerEvents::of(button);
    connect(events, &PointerEvents::entered, this, [this, slot] { slotEntered(slot); });
    connect(events, &PointerEvents::left, this, [this] { hover_.leave(); });
    connect(events, &PointerEvents::rightClicked, this, [this, slot] { slotRightClicked(slot); });
  }
}

void CharacterSheetWindow::fill(std::string_view dataText) {
  JsonDocument data;
  if (data.parse(dataText)) fill(data);
}

void CharacterSheetWindow::fill(const JsonDocument& data) {
  const std::optional<CharacterSheet> sheet = parseCharacterSheet(data);
  if (!sheet) return;
  const CharacterSheetView view =
      characterSheetView(*sheet, std::filesystem::path(services_.resources.runDir().toStdString()));

  if (view.race) lines_[Race]->setText(toQString(*view.race));
  const std::string* texts[] = {&view.gender, &view.partner, &view.cultivation, &view.realm,   &view.fortune,
                                &view.online, &view.talent,  &view.health,      &view.defence, &view.martial,
                                &view.dao,    &view.agility, &view.power};
  for (int i = Gender; i < kLineCount; ++i) lines_[i]->setText(toQString(*texts[i - Gender]));
  showPortrait(toQString(view.portrait));

  equipment_ = sheet->equipment;
  for (EquipSlot slot : kEquipSlots) showSlot(slot, view.slotIcons[slotIndex(slot)]);
  state_ = SheetState::Filled;
  services_.sender.sendBare("基础三属性");
}

void CharacterSheetWindow::showPortrait(const QString& relativePath) {
  portrait_->setPicture(fitted(loadResourceImage(services_.resources.runDir(), relativePath), kPortraitBox));
}

void CharacterSheetWindow::showSlot(EquipSlot slot, const std::optional<std::string>& icon) {
  ImageButton* button = slots_[slotIndex(slot)];
  const QImage picture = icon ? loadResourceImage(services_.resources.runDir(), toQString(*icon)) : QImage();
  button->setPictures(picture);
  // An empty slot names itself; a treasure's icon speaks for itself.
  button->setText(picture.isNull() ? toQString(equipSlotWord(slot)) : QString());
}

void CharacterSheetWindow::slotEntered(EquipSlot slot) {
  hover_.enter(equipmentTooltip(equipment_, slot, services_.catalogue), equipment_.at(slot).id);
}

void CharacterSheetWindow::slotRightClicked(EquipSlot slot) {
  // Asked for an empty slot too: the server says what can come off.
  const int pressed = services_.boxes.infoBox(
      this, QStringLiteral("卸下法宝"), QStringLiteral("您确认要卸下此法宝到背包吗？"), QStringLiteral("确定&&取消"));
  if (pressed != 0) return;
  services_.sender.send("卸下法宝", {equipSlotWord(slot)});
}

bool CharacterSheetWindow::mayClose() { return sheetMayClose(state_, closingByEscape_); }

void CharacterSheetWindow::escapePressed() {
  closingByEscape_ = true;
  close();
  closingByEscape_ = false;
}

}  // namespace qinglan
