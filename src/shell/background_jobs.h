#pragma once
// Work that must not hold up the UI thread (avatars, the shop's price list):
// each job runs on a worker thread of its own and may hand one continuation
// back, which then runs on the UI thread. Nobody waits for a job: when the
// owner goes, workers still running are cut off and their continuations
// dropped, so a job must hold (by value or shared record) whatever it
// touches itself.

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "core/worker_tally.h"

namespace qinglan {

class BackgroundJobs final : public QObject {
  Q_OBJECT
 public:
  // What a job hands back to the UI thread; empty for nothing.
  using Continuation = std::function<void()>;
  using Job = std::function<Continuation()>;

  // Lives on (and runs continuations on) the thread that creates it; the
  // workers are counted in `workers` too.
  explicit BackgroundJobs(std::shared_ptr<WorkerTally> workers, QObject* parent = nullptr);
  ~BackgroundJobs() override;

  void run(Job job);
  // Jobs started here and not yet finished on their worker thread.
  std::size_t running() const;

 private:
  // What the workers share with this object; owner is null once it is gone.
  struct Link {
    std::mutex mutex;
    BackgroundJobs* owner = nullptr;
    std::atomic<std::size_t> running{0};
  };

  std::shared_ptr<WorkerTally> workers_;
  std::shared_ptr<Link> link_;
};

}  // namespace qinglan
