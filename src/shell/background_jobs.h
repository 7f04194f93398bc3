#pragma once
// Work that must not hold up the UI thread (avatars, the shop's price list):
// each job runs on a worker thread of its own and may hand one continuation
// back, which then runs on the UI thread. The UI thread never waits for a
// job while the client runs; the owner's end waits for the jobs still
// running, whose fetches end by their own timeouts.

#include <QObject>
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>

namespace qinglan {

class BackgroundJobs final : public QObject {
  Q_OBJECT
 public:
  // What a job hands back to the UI thread; empty for nothing.
  using Continuation = std::function<void()>;
  using Job = std::function<Continuation()>;

  // Lives on (and runs continuations on) the thread that creates it.
  explicit BackgroundJobs(QObject* parent = nullptr);
  ~BackgroundJobs() override;

  void run(Job job);
  // Jobs started and not yet finished on their worker thread.
  std::size_t running() const;

 private:
  struct Worker {
    std::atomic<bool> finished{false};
    std::jthread thread;
  };
  void reap();

  std::list<std::unique_ptr<Worker>> workers_;
};

}  // namespace qinglan
