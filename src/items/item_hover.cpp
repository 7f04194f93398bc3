#include "items/item_hover.h"

#include <QCursor>

#include "ui/form.h"
#include "ui/ticker.h"
#include "ui/tooltip_window.h"

namespace qinglan {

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
  if (window_) window_->move(x, y);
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

}  // namespace qinglan
