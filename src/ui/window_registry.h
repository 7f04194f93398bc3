#pragma once
// Which game windows are open. A window registers itself when it is made and
// leaves when it closes, so "is the bag open" is one look-up, from the
// message router and from the sign-off alike.
//
// The registry also decides when a closed window is deleted. Network
// handlers run inside every modal box's event loop, so a sign-off can close
// the very window whose code waits for the box to return. While any box is
// open (a DeletionHold lives), closed windows stay allocated and are
// deleted only once the outermost box has returned; code after a box never
// touches freed memory.

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "core/protocol_names.h"

namespace qinglan {

// A window that can be closed past its own refusal (a form still loading
// refuses an ordinary close), as WindowRegistry::closeNow does.
class ClosableNow {
 public:
  virtual void closeNow() = 0;

 protected:
  ~ClosableNow() = default;
};

class WindowRegistry {
  struct Shared {
    std::map<WindowId, QPointer<QWidget>> windows;
    int holds = 0;
    std::vector<QPointer<QWidget>> held;  // closed while a box was open
  };

 public:
  // A window's place in the registry, held by the window: leaving and
  // disposal are safe even after the registry itself is gone.
  class Membership {
   public:
    // A null registry gives no membership; disposal is then immediate.
    Membership(WindowRegistry* registry, WindowId id, QWidget* window);
    ~Membership() { release(); }
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;
    // Leaves the registry, unless a newer window of the same kind took the place.
    void release();
    // Deletes the window once no box is open (deleteLater, so never inside
    // the caller's own stack).
    void dispose();

   private:
    std::weak_ptr<Shared> shared_;
    bool member_ = false;
    WindowId id_ = WindowId::Main;
    QWidget* window_ = nullptr;
  };

  // Keeps closed windows allocated for as long as it lives; the last hold
  // to go hands them to deleteLater.
  class DeletionHold {
   public:
    explicit DeletionHold(WindowRegistry& registry);
    ~DeletionHold();
    DeletionHold(const DeletionHold&) = delete;
    DeletionHold& operator=(const DeletionHold&) = delete;

   private:
    std::weak_ptr<Shared> shared_;
  };

  void add(WindowId id, QWidget* window) { shared_->windows[id] = window; }
  // Removes the entry only while it still names this window.
  void remove(WindowId id, const QWidget* window) { removeFrom(*shared_, id, window); }

  bool isOpen(WindowId id) const { return find(id) != nullptr; }
  QWidget* find(WindowId id) const;
  // Closes the window if open; false when it refused or was not open.
  bool close(WindowId id);
  // Closes the window if open, refusal or not (a game window is closed
  // without asking it).
  void closeNow(WindowId id);
  // The open windows, in no particular order.
  std::vector<std::pair<WindowId, QWidget*>> openWindows() const;
  // Closed windows waiting for the outermost box to return.
  std::size_t heldWindows() const { return shared_->held.size(); }

 private:
  static void removeFrom(Shared& shared, WindowId id, const QWidget* window);

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace qinglan
