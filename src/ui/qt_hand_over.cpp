#include "ui/qt_hand_over.h"

#include <QThread>

namespace qinglan {

QtHandOver::QtHandOver(QObject* parent) : QObject(parent) {}

QtHandOver::~QtHandOver() { shutdown(); }

void QtHandOver::runOnUi(const std::function<void()>& fn) {
  if (QThread::currentThread() == thread()) {
    if (!isShutDown()) fn();
    return;
  }
  auto job = std::make_shared<Job>(Job{&fn});
  {
    std::lock_guard lock(mutex_);
    if (shutDown_) return;
    queue_.push_back(job);
  }
  QMetaObject::invokeMethod(this, &QtHandOver::drain, Qt::QueuedConnection);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return job->finished; });
}

void QtHandOver::drain() {
  // A modal box inside a handler runs a nested event loop, which delivers the
  // next caller's wake-up here: that caller waits for the running handler.
  if (draining_) return;
  draining_ = true;
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) break;
      job = queue_.front();
      queue_.pop_front();
    }
    if (watch_) watch_(true);
    (*job->fn)();
    if (watch_) watch_(false);
    {
      std::lock_guard lock(mutex_);
      job->finished = true;
    }
    finished_.notify_all();
  }
  draining_ = false;
}

void QtHandOver::shutdown() {
  {
    std::lock_guard lock(mutex_);
    shutDown_ = true;
    for (auto& job : queue_) job->finished = true;
    queue_.clear();
  }
  finished_.notify_all();
}

std::size_t QtHandOver::waitingCallers() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

bool QtHandOver::isShutDown() const {
  std::lock_guard lock(mutex_);
  return shutDown_;
}

}  // namespace qinglan
