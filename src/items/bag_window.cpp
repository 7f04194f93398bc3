#include "items/bag_window.h"

#include <QLabel>
#include <QStringList>

#include "core/request_envelope.h"
#include "items/item_catalogue.h"
#include "items/quantity_prompt.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/image_decode.h"
#include "ui/resource_paths.h"
#include "ui/text.h"

namespace qinglan {

BagWindow::BagWindow(QWidget* owner, WindowRegistry* registry, const ItemViewServices& services,
                     QuantityPrompter& prompter)
    : Form(QStringLiteral("背包"), WindowId::Bag, owner, registry, Look::Card),
      services_(services),
      prompter_(prompter),
      hover_(this, services.tooltip, services.pendingTooltip) {
  setFixedSize(kSize);
  setFocusPolicy(Qt::ClickFocus);
  buildControls();
  placeOnClient(kOffset);
  requestBag(services_.sender);
}

BagWindow::~BagWindow() {
  // The grid still reports the pointer leaving while the window goes; the
  // hover it would stop is gone by then.
  cells_->disconnect(this);
}

void BagWindow::buildControls() {
  QFrame* panel = makePanel(this, QStringLiteral("分组框_包裹"), QRect(QPoint(0, 0), kSize));
  makeTitleLabel(panel, QStringLiteral("背包"), {0, 8, kSize.width(), 28});

  makeLabel(panel, QStringLiteral("标签_灵石1"), QStringLiteral("灵石："), {22, 42, 48, 26});
  stones_ = makeLabel(panel, QStringLiteral("标签_灵石"), toQString(kBagLoadingText), {70, 42, 260, 26});
  capacity_ = makeLabel(panel, QStringLiteral("标签_背包容量"), toQString(kBagLoadingText), {380, 42, 214, 26});
  capacity_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  cells_ = makeIconList(panel, QStringLiteral("图标列表框_背包"), {10, 76, kSize.width() - 20, 392}, kCellSize);
  connect(cells_, &IconList::cellEntered, this, &BagWindow::cellEntered);
  connect(cells_, &IconList::cellLeft, this, [this] { hover_.leave(); });
  connect(cells_, &IconList::cellRightClicked, this, &BagWindow::cellRightClicked);
}

void BagWindow::redraw(const BagSnapshot& snapshot) {
  stones_->setText(toQString(snapshot.stones));
  grid_ = bagGrid(snapshot.bag);
  cells_->clearCells();
  RedrawIcons icons(services_.resources);
  for (const BagGrid::Cell& cell : grid_.cells) {
    cells_->addCell({icons(cell.record.id, cell.record.kind), toQString(cell.record.count), cell.slot,
                     spokenItem(services_.catalogue, cell.record.id)});
  }
  capacity_->setText(toQString(grid_.capacity));
  loaded_ = true;
}

void BagWindow::cellEntered(int index) {
  hover_.enterRecord(bagRecord(grid_, cells_->cell(index).slot), services_.catalogue);
}

void BagWindow::cellRightClicked(int index, const QPoint& globalPos) {
  const int slot = cells_->cell(index).slot;
  QuantityPromptState& prompt = prompter_.state();
  prompt.bagSlot = std::to_string(slot);
  const ItemRecord* record = bagRecord(grid_, slot);
  if (!record) return;
  const std::vector<BagAction> menu = bagMenu(services_.catalogue.definitionText(record->id, "类型"));
  if (menu.empty()) return;
  QStringList entries;
  for (BagAction action : menu) entries << toQString(bagActionWord(action));
  const int chosen = services_.boxes.popupMenu(this, entries, globalPos);
  if (chosen < 0 || chosen >= static_cast<int>(menu.size())) return;
  choose(menu[static_cast<std::size_t>(chosen)]);
}

void BagWindow::choose(BagAction action) {
  const BagChoice choice = chooseBagAction(action, prompter_.state().bagSlot);
  if (choice.request) services_.sender.send(choice.request->type, std::span<const std::string>(choice.request->values));
  if (choice.promptMode != PromptMode::None) prompter_.open(choice.promptMode, this);
}

}  // namespace qinglan
