#pragma once
// The io thread's way onto the UI thread: run a function there and wait until
// it has returned. The UI side provides it (a Qt event loop in the client,
// an inline call in tests and the zone-free tools).

#include <functional>

namespace qinglan {

class UiHandOver {
 public:
  virtual ~UiHandOver() = default;
  // Runs fn on the UI thread and returns once it has run, or at once without
  // running it when the UI side has shut down.
  virtual void runOnUi(const std::function<void()>& fn) = 0;
};

// Runs the function on the calling thread.
class InlineHandOver final : public UiHandOver {
 public:
  void runOnUi(const std::function<void()>& fn) override { fn(); }
};

}  // namespace qinglan
