#include "items/alchemy_window.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/request_envelope.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/icon_list.h"
#include "ui/image_decode.h"
#include "ui/resource_paths.h"
#include "ui/text.h"

namespace qinglan {
namespace {

constexpr QSize kCell{58, 76};
// Below the game screen's header and left of its side buttons, which stay in view.
constexpr QRect kFurnacePanel{40, 168, 520, 300};
constexpr QRect kFlamePanel{40, 478, 520, 76};
constexpr QRect kBagPanel{580, 168, 360, 436};
constexpr QRect kQuantityPanel{170, 270, 250, 130};
constexpr QRect kSmeltButton{140, 566, 120, 40};
constexpr QRect kEmptyButton{300, 566, 120, 40};
const QString kTitle = QStringLiteral("炼丹材料");

}  // namespace

AlchemyWindow::AlchemyWindow(QWidget* owner, WindowRegistry& windows, MainWindow& main,
                             const ItemViewServices& services)
    : SceneWindow(QStringLiteral("闲云城"), WindowId::Alchemy, owner, windows, main),
      services_(services),
      hover_(this, services.tooltip, services.pendingTooltip),
      furnace_(emptySlotContainer(kFurnacePlaces, false)) {
  buildControls();
  maskToControls(*this);
}

AlchemyWindow::~AlchemyWindow() {
  furnaceList_->disconnect(this);
  bagList_->disconnect(this);
}

void AlchemyWindow::buildControls() {
  QFrame* furnacePanel = makePanel(this, QStringLiteral("分组框_包裹1"), kFurnacePanel);
  makeTitleLabel(furnacePanel, QStringLiteral("丹炉"), {0, 8, kFurnacePanel.width(), 28});
  furnaceList_ = makeIconList(furnacePanel, QStringLiteral("图标列表框_炼丹材料"),
                              {10, 44, kFurnacePanel.width() - 20, kFurnacePanel.height() - 54}, kCell);
  QFrame* flamePanel = makePanel(this, QStringLiteral("分组框_包裹2"), kFlamePanel);
  QLabel* flame =
      makeLabel(flamePanel, QStringLiteral("标签_炉火标签"),
                QStringLiteral("右键背包中的材料放入丹炉，配好后点击熔炼。\n炉火正旺，丹成与否，全看配方与天意。"),
                {16, 8, kFlamePanel.width() - 32, kFlamePanel.height() - 16});
  flame->setWordWrap(true);

  QFrame* bagPanel = makePanel(this, QStringLiteral("分组框_包裹"), kBagPanel);
  makeTitleLabel(bagPanel, QStringLiteral("背包"), {0, 8, kBagPanel.width(), 28});
  bagList_ = makeIconList(bagPanel, QStringLiteral("图标列表框_背包"),
                          {10, 44, kBagPanel.width() - 20, kBagPanel.height() - 54}, kCell);

  QPushButton* smeltButton = makeButton(this, QStringLiteral("按钮_熔炼"), QStringLiteral("熔炼"), kSmeltButton);
  QPushButton* emptyButton =
      makeButton(this, QStringLiteral("按钮_取出材料"), QStringLiteral("取出材料"), kEmptyButton);
  connect(smeltButton, &QPushButton::clicked, this, &AlchemyWindow::smelt);
  connect(emptyButton, &QPushButton::clicked, this, &AlchemyWindow::emptyFurnace);

  quantity_.emplace(this, QStringLiteral("分组框_炼丹_数量"), kQuantityPanel, [this] { confirmQuantity(); });

  connect(bagList_, &IconList::cellRightClicked, this, &AlchemyWindow::bagRightClicked);
  connect(bagList_, &IconList::cellEntered, this,
          [this](int index) { hover_.enterRecord(bagRecord(bag_, bagList_->cell(index).slot), services_.catalogue); });
  connect(furnaceList_, &IconList::cellEntered, this, [this](int index) {
    const ItemRecord record = placeRecord(furnace_, furnaceList_->cell(index).slot);
    hover_.enterRecord(&record, services_.catalogue);
  });
  for (IconList* list : {bagList_, furnaceList_}) connect(list, &IconList::cellLeft, this, [this] { hover_.leave(); });
}

void AlchemyWindow::open() {
  enterScene(toQString(kBackdrop), kCloudLevel);
  furnace_ = emptySlotContainer(kFurnacePlaces, false);
  drawFurnace();
  requestBag(services_.sender);
}

void AlchemyWindow::redraw(const BagSnapshot& snapshot) {
  bag_ = alchemyBag(snapshot.bag);
  // The bag after a brew shows what the zone took: the furnace follows it.
  if (keepWhatTheBagHolds(furnace_, kFurnacePlaces, bag_)) drawFurnace();
  bagList_->clearCells();
  RedrawIcons icons(services_.resources);
  for (const BagGrid::Cell& cell : bag_.cells)
    bagList_->addCell({icons(cell.record.id, cell.record.kind), toQString(cell.record.count), cell.slot,
                       spokenItem(services_.catalogue, cell.record.id)});
}

void AlchemyWindow::bagRightClicked(int index, const QPoint& globalPos) {
  selectedSlot_ = bagList_->cell(index).slot;
  if (services_.boxes.popupMenu(this, {QStringLiteral("添加")}, globalPos) != 0) return;
  quantity_->open();
}

void AlchemyWindow::confirmQuantity() {
  const std::optional<std::string_view> refusal =
      loadSlot(furnace_, kFurnacePlaces, bag_, selectedSlot_, quantity_->typed(), kFurnaceNotices);
  drawFurnace();
  quantity_->close();
  if (refusal) services_.boxes.infoBox(this, kTitle, toQString(*refusal), QStringLiteral("确认"));
}

void AlchemyWindow::drawFurnace() {
  furnaceList_->clearCells();
  for (int place : filledPlaces(furnace_, kFurnacePlaces)) {
    const ItemRecord record = placeRecord(furnace_, place);
    furnaceList_->addCell({itemIcon(services_, record.id, record.kind), toQString(record.count), place,
                           spokenItem(services_.catalogue, record.id)});
  }
}

void AlchemyWindow::smelt() {
  const std::string materials = furnaceMaterials(furnace_);
  services_.sender.send("炼丹", {materials});
}

void AlchemyWindow::emptyFurnace() {
  furnace_ = emptySlotContainer(kFurnacePlaces, false);
  drawFurnace();
}

}  // namespace qinglan
