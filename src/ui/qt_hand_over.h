#pragma once
// The io thread's hand-over onto the Qt UI thread: the function runs on the
// UI thread and the caller waits until it has returned. Callers are served
// one at a time in arrival order; while one handler sits in a modal box
// (a nested event loop), later callers keep waiting behind it.

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "core/ui_hand_over.h"

namespace qinglan {

class QtHandOver final : public QObject, public UiHandOver {
  Q_OBJECT
 public:
  // Lives on (and serves) the thread that creates it: the UI thread.
  explicit QtHandOver(QObject* parent = nullptr);
  ~QtHandOver() override;

  // From the UI thread itself the function simply runs.
  void runOnUi(const std::function<void()>& fn) override;

  // Releases every caller still waiting for its turn, without running its
  // function, and makes later calls return at once. A handler already
  // running is left to finish (its caller's data lives on the caller's
  // stack). Call before the session that hands over is destroyed.
  void shutdown();
  bool isShutDown() const;
  // Callers waiting for their turn (not counting a handler that is running).
  std::size_t waitingCallers() const;
  // Told on the UI thread just before (true) and after (false) each
  // caller's function runs: the fuzzer times the handlers so.
  void setJobWatch(std::function<void(bool running)> watch) { watch_ = std::move(watch); }

 private:
  struct Job {
    const std::function<void()>* fn;
    bool finished = false;
  };

  void drain();

  mutable std::mutex mutex_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool shutDown_ = false;
  bool draining_ = false;  // UI thread only
  std::function<void(bool)> watch_;
};

}  // namespace qinglan
