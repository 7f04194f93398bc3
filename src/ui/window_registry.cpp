#include "ui/window_registry.h"

namespace qinglan {

WindowRegistry::Membership::Membership(WindowRegistry* registry, WindowId id, QWidget* window)
    : id_(id), window_(window) {
  if (!registry) return;
  map_ = registry->windows_;
  registry->add(id, window);
}

void WindowRegistry::Membership::release() {
  if (auto map = map_.lock()) removeFrom(*map, id_, window_);
  map_.reset();
}

void WindowRegistry::removeFrom(Map& map, WindowId id, const QWidget* window) {
  auto it = map.find(id);
  if (it != map.end() && (it->second == window || it->second.isNull())) map.erase(it);
}

QWidget* WindowRegistry::find(WindowId id) const {
  auto it = windows_->find(id);
  return it == windows_->end() ? nullptr : it->second.data();
}

bool WindowRegistry::close(WindowId id) {
  QWidget* window = find(id);
  return window && window->close();
}

std::vector<std::pair<WindowId, QWidget*>> WindowRegistry::openWindows() const {
  std::vector<std::pair<WindowId, QWidget*>> open;
  for (const auto& [id, window] : *windows_)
    if (window) open.emplace_back(id, window.data());
  return open;
}

}  // namespace qinglan
