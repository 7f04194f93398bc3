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
  int period() const { return running() ? timer_.interval() : 0; }
  bool running() const { return timer_.isActive(); }
  void stop() { timer_.stop(); }
  // One tick now, whether the timer runs or not.
  void fire();

 signals:
  void ticked();

 private:
  QTimer timer_;
  std::function<void()> onTick_;
};

}  // namespace qinglan
