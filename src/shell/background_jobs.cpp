#include "shell/background_jobs.h"

namespace qinglan {

BackgroundJobs::BackgroundJobs(std::shared_ptr<WorkerTally> workers, QObject* parent)
    : QObject(parent), workers_(std::move(workers)), link_(std::make_shared<Link>()) {
  link_->owner = this;
}

BackgroundJobs::~BackgroundJobs() {
  // Continuations already queued go with this object, never run.
  std::lock_guard lock(link_->mutex);
  link_->owner = nullptr;
}

void BackgroundJobs::run(Job job) {
  ++link_->running;
  WorkerTally::start(workers_, [link = link_, job = std::move(job)] {
    Continuation then;
    // Nothing may leave a worker thread; a failed job hands nothing back.
    try {
      then = job();
    } catch (...) {
    }
    {
      std::lock_guard lock(link->mutex);
      if (then && link->owner) QMetaObject::invokeMethod(link->owner, std::move(then), Qt::QueuedConnection);
    }
    --link->running;
  });
}

std::size_t BackgroundJobs::running() const { return link_->running; }

}  // namespace qinglan
