#pragma once
// Worker threads nobody joins. Each worker holds, through shared records,
// everything it touches, so the client can end at once while a download
// still waits for a silent host; the tally counts the workers still running
// and lives as long as one of them does.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace qinglan {

class WorkerTally {
 public:
  // Runs job on a new detached thread, counted here until it returns.
  // Nothing leaves the job: an exception ends it quietly.
  static void start(const std::shared_ptr<WorkerTally>& tally, std::function<void()> job);

  int running() const;
  // True once no worker runs; false when the timeout comes first.
  bool waitIdle(std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable idle_;
  int running_ = 0;
};

}  // namespace qinglan
