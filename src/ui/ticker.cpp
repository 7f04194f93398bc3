#include "ui/ticker.h"

namespace qinglan {

Ticker::Ticker(const QString& name, QObject* parent, std::function<void()> onTick)
    : QObject(parent), onTick_(std::move(onTick)) {
  setObjectName(name);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Ticker::fire);
}

void Ticker::setPeriod(int milliseconds) {
  if (milliseconds <= 0) {
    timer_.stop();
    return;
  }
  timer_.start(milliseconds);
}

void Ticker::fire() {
  if (onTick_) onTick_();
  emit ticked();
}

}  // namespace qinglan
