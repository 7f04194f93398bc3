#pragma once
// Which game windows are open. A window registers itself when it is made and
// leaves when it closes, so "is the bag open" is one look-up, from the
// message router and from the sign-off alike.

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "core/protocol_names.h"

namespace qinglan {

class WindowRegistry {
  using Map = std::map<WindowId, QPointer<QWidget>>;

 public:
  // A window's place in the registry, held by the window: leaving is safe
  // even after the registry itself is gone.
  class Membership {
   public:
    // A null registry gives no membership.
    Membership(WindowRegistry* registry, WindowId id, QWidget* window);
    ~Membership() { release(); }
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;
    // Leaves the registry, unless a newer window of the same kind took the place.
    void release();

   private:
    std::weak_ptr<Map> map_;
    WindowId id_ = WindowId::Main;
    QWidget* window_ = nullptr;
  };

  void add(WindowId id, QWidget* window) { (*windows_)[id] = window; }
  // Removes the entry only while it still names this window.
  void remove(WindowId id, const QWidget* window) { removeFrom(*windows_, id, window); }

  bool isOpen(WindowId id) const { return find(id) != nullptr; }
  QWidget* find(WindowId id) const;
  // Closes the window if open; false when it refused or was not open.
  bool close(WindowId id);
  // The open windows, in no particular order.
  std::vector<std::pair<WindowId, QWidget*>> openWindows() const;

 private:
  static void removeFrom(Map& map, WindowId id, const QWidget* window);

  std::shared_ptr<Map> windows_ = std::make_shared<Map>();
};

}  // namespace qinglan
