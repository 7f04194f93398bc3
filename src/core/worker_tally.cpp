#include "core/worker_tally.h"

#include <thread>

namespace qinglan {

void WorkerTally::start(const std::shared_ptr<WorkerTally>& tally, std::function<void()> job) {
  {
    std::lock_guard lock(tally->mutex_);
    ++tally->running_;
  }
  std::thread([tally, job = std::move(job)]() mutable {
    try {
      job();
    } catch (...) {
    }
    // What the job captured goes while the worker still counts as running.
    job = nullptr;
    std::lock_guard lock(tally->mutex_);
    if (--tally->running_ == 0) tally->idle_.notify_all();
  }).detach();
}

int WorkerTally::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

bool WorkerTally::waitIdle(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, timeout, [this] { return running_ == 0; });
}

}  // namespace qinglan
