#include "items/item_hover.h"

#include <QApplication>
#include <QCursor>
#include <vector>

#include "items/item_catalogue.h"
#include "items/item_tooltip.h"
#include "ui/form.h"
#include "ui/icon_list.h"
#include "ui/placement.h"
#include "ui/ticker.h"
#include "ui/tooltip_window.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

// The item under the pointer, on screen: the hovered cell of an icon list,
// else the control itself (an equipment slot, the forge's slot).
QRect hoveredItemRect(QPoint pointer) {
  QWidget* under = QApplication::widgetAt(pointer);
  if (!under) return QRect(pointer, QSize(1, 1));
  if (auto* list = qobject_cast<IconList*>(under->parentWidget()); list && under == list->viewport()) {
    const QPoint local = under->mapFromGlobal(pointer);
    const QRect cell = list->visualRect(list->indexAt(local));
    if (cell.isValid()) return QRect(under->mapToGlobal(cell.topLeft()), cell.size());
  }
  return QRect(under->mapToGlobal(QPoint(0, 0)), under->size());
}

}  // namespace

void TickerHoverTimer::start(int periodMs) { ticker_.setPeriod(periodMs); }

void TickerHoverTimer::stop() { ticker_.stop(); }

bool TickerHoverTimer::isRunning() const { return ticker_.running(); }

SharedTooltip::~SharedTooltip() { delete window_.data(); }

TooltipWindow& SharedTooltip::load() {
  if (!window_) {
    window_ = new TooltipWindow(registry_);
    window_->hide();
  }
  return *window_;
}

TooltipWindow* SharedTooltip::window() const { return window_; }

bool SharedTooltip::exists() const { return !window_.isNull(); }

void SharedTooltip::setText(const std::string& text) {
  if (!window_) return;
  window_->setText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void SharedTooltip::move(int x, int y) {
  if (!window_) return;
  // The protocol's place is beside the pointer; the tooltip stays inside the
  // main window and leaves the hovered item and the game screen's buttons
  // in view.
  QWidget* main = registry_ ? registry_->find(WindowId::Main) : nullptr;
  if (!main) {
    window_->move(x, y);
    return;
  }
  const QRect bounds(main->mapToGlobal(QPoint(0, 0)), main->size());
  const QPoint pointer(x - HoverProtocol::kOffsetX, y - HoverProtocol::kOffsetY);
  std::vector<QRect> keepClear{hoveredItemRect(pointer)};
  for (const QRect& control : markedControlRects(*main))
    keepClear.emplace_back(main->mapToGlobal(control.topLeft()), control.size());
  window_->move(placeClear(bounds, QRect(QPoint(x, y), window_->size()), keepClear).topLeft());
}

void SharedTooltip::show() {
  if (window_) window_->show();
}

void SharedTooltip::hide() {
  if (window_) window_->hide();
}

bool SharedTooltip::isShown() const { return window_ && window_->isVisible(); }

ItemHover::ItemHover(QObject* window, TooltipSurface& tooltip, PendingTooltip& pending, PointerSource pointer)
    : ticker_(new Ticker(QStringLiteral("时钟_进入计时"), window)),
      timer_(*ticker_),
      protocol_(timer_, tooltip, pending),
      pointer_(pointer ? std::move(pointer) : PointerSource([] { return QCursor::pos(); })) {
  ticker_->setOnTick([this] {
    const QPoint at = pointer_();
    protocol_.timerFired({at.x(), at.y()});
  });
  // A tooltip raised from a window's view goes with the window.
  if (auto* form = qobject_cast<Form*>(window)) QObject::connect(form, &Form::closing, ticker_, [this] { leave(); });
}

void ItemHover::enterRecord(const ItemRecord* record, const ItemCatalogue& catalogue) {
  if (record == nullptr || record->isEmpty()) return;
  const ItemDefinition definition = catalogue.definition(record->id);
  enter(itemTooltip(listTooltipForm(definition), *record, definition), record->id);
}

}  // namespace qinglan
