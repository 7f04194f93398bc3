#include "ui/ticker.h"

#include <algorithm>

namespace qinglan {

Ticker::Ticker(const QString& name, QObject* parent, std::function<void()> onTick)
    : QObject(parent), onTick_(std::move(onTick)) {
  setObjectName(name);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Ticker::fire);
}

void Ticker::setPeriod(int milliseconds) {
  period_ = std::max(milliseconds, 0);
  timer_.stop();
  apply();
}

void Ticker::hold(bool held) {
  if (held == held_) return;
  held_ = held;
  apply();
}

void Ticker::apply() {
  if (period_ == 0 || held_) {
    timer_.stop();
  } else if (!timer_.isActive()) {
    timer_.start(period_);
  }
}

void Ticker::fire() {
  if (onTick_) onTick_();
  emit ticked();
}

}  // namespace qinglan
