#include "shell/background_jobs.h"

namespace qinglan {

BackgroundJobs::BackgroundJobs(QObject* parent) : QObject(parent) {}

BackgroundJobs::~BackgroundJobs() {
  // Joins every worker before the object goes, so none posts to it after.
  workers_.clear();
}

void BackgroundJobs::run(Job job) {
  reap();
  auto worker = std::make_unique<Worker>();
  Worker* raw = worker.get();
  worker->thread = std::jthread([this, raw, job = std::move(job)] {
    Continuation then;
    // Nothing may leave a worker thread; a failed job hands nothing back.
    try {
      then = job();
    } catch (...) {
    }
    // Queued onto this object's thread; the object outlives the worker.
    if (then) QMetaObject::invokeMethod(this, std::move(then), Qt::QueuedConnection);
    raw->finished = true;
  });
  workers_.push_back(std::move(worker));
}

std::size_t BackgroundJobs::running() const {
  std::size_t count = 0;
  for (const auto& worker : workers_)
    if (!worker->finished) ++count;
  return count;
}

void BackgroundJobs::reap() {
  // Finished workers join at once.
  workers_.remove_if([](const std::unique_ptr<Worker>& worker) { return worker->finished.load(); });
}

}  // namespace qinglan
