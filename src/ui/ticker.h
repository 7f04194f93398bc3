#pragma once
// A window's timer: a period in milliseconds, 0 stops it, and fire() runs a
// tick now so tests need not wait for one. Named like the window's timer
// ("时钟_云特效") so tests find it by name.

#include <QObject>
#include <QTimer>
#include <functional>

namespace qinglan {

class Ticker : public QObject {
  Q_OBJECT
 public:
  Ticker(const QString& name, QObject* parent, std::function<void()> onTick = {});

  void setOnTick(std::function<void()> onTick) { onTick_ = std::move(onTick); }
  // Starts (or restarts) with this period; 0 or less stops the timer.
  void setPeriod(int milliseconds);
  int period() const { return period_; }
  bool running() const { return period_ > 0; }
  void stop() { setPeriod(0); }
  // A held timer keeps its period but does not tick until let go (an
  // animation nobody can see).
  void hold(bool held);
  bool held() const { return held_; }
  // Whether ticks come now: running and not held.
  bool ticking() const { return timer_.isActive(); }
  // One tick now, whether the timer runs or not.
  void fire();

 signals:
  void ticked();

 private:
  void apply();

  QTimer timer_;
  int period_ = 0;
  bool held_ = false;
  std::function<void()> onTick_;
};

}  // namespace qinglan
