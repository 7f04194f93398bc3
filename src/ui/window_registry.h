#pragma once
// Which game windows are open. A window registers itself when it is made and
// leaves when it closes, so "is the bag open" is one look-up, from the
// message router and from the sign-off alike. The registry must outlive the
// windows registered in it.

#include <QPointer>
#include <QWidget>
#include <map>
#include <vector>

#include "core/protocol_names.h"

namespace qinglan {

class WindowRegistry {
 public:
  void add(WindowId id, QWidget* window);
  // Removes the entry only while it still names this window (a newer window
  // of the same kind may have replaced it).
  void remove(WindowId id, const QWidget* window);

  bool isOpen(WindowId id) const { return find(id) != nullptr; }
  QWidget* find(WindowId id) const;
  // Closes the window if open; false when it refused or was not open.
  bool close(WindowId id);
  // The open windows, in no particular order.
  std::vector<std::pair<WindowId, QWidget*>> openWindows() const;

 private:
  std::map<WindowId, QPointer<QWidget>> windows_;
};

}  // namespace qinglan
