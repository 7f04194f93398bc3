#include "ui/window_registry.h"

namespace qinglan {

WindowRegistry::Membership::Membership(WindowRegistry* registry, WindowId id, QWidget* window)
    : id_(id), window_(window) {
  if (!registry) return;
  shared_ = registry->shared_;
  member_ = true;
  registry->add(id, window);
}

void WindowRegistry::Membership::release() {
  if (!member_) return;
  member_ = false;
  if (auto shared = shared_.lock()) removeFrom(*shared, id_, window_);
}

void WindowRegistry::Membership::dispose() {
  auto shared = shared_.lock();
  if (shared && shared->holds > 0) {
    shared->held.emplace_back(window_);
    return;
  }
  window_->deleteLater();
}

WindowRegistry::DeletionHold::DeletionHold(WindowRegistry& registry) : shared_(registry.shared_) {
  ++registry.shared_->holds;
}

WindowRegistry::DeletionHold::~DeletionHold() {
  auto shared = shared_.lock();
  if (!shared || --shared->holds > 0) return;
  auto held = std::move(shared->held);
  shared->held.clear();
  for (const QPointer<QWidget>& window : held)
    if (window) window->deleteLater();
}

void WindowRegistry::removeFrom(Shared& shared, WindowId id, const QWidget* window) {
  auto it = shared.windows.find(id);
  if (it != shared.windows.end() && (it->second == window || it->second.isNull())) shared.windows.erase(it);
}

QWidget* WindowRegistry::find(WindowId id) const {
  auto it = shared_->windows.find(id);
  return it == shared_->windows.end() ? nullptr : it->second.data();
}

bool WindowRegistry::close(WindowId id) {
  QWidget* window = find(id);
  return window && window->close();
}

void WindowRegistry::closeNow(WindowId id) {
  QWidget* window = find(id);
  if (auto* closable = dynamic_cast<ClosableNow*>(window)) {
    closable->closeNow();
  } else if (window) {
    window->close();
  }
}

std::vector<std::pair<WindowId, QWidget*>> WindowRegistry::openWindows() const {
  std::vector<std::pair<WindowId, QWidget*>> open;
  for (const auto& [id, window] : shared_->windows)
    if (window) open.emplace_back(id, window.data());
  return open;
}

}  // namespace qinglan
