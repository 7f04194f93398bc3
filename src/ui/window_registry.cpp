#include "ui/window_registry.h"

namespace qinglan {

void WindowRegistry::add(WindowId id, QWidget* window) { windows_[id] = window; }

void WindowRegistry::remove(WindowId id, const QWidget* window) {
  auto it = windows_.find(id);
  if (it != windows_.end() && (it->second == window || it->second.isNull())) windows_.erase(it);
}

QWidget* WindowRegistry::find(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.data();
}

bool WindowRegistry::close(WindowId id) {
  QWidget* window = find(id);
  return window && window->close();
}

std::vector<std::pair<WindowId, QWidget*>> WindowRegistry::openWindows() const {
  std::vector<std::pair<WindowId, QWidget*>> open;
  for (const auto& [id, window] : windows_)
    if (window) open.emplace_back(id, window.data());
  return open;
}

}  // namespace qinglan
