#include "zone/connection/failure_delays.h"

#include <algorithm>

namespace qinglan::zone {

std::chrono::milliseconds FailureDelays::waitLocked(const Entry& e, TimePoint now) const {
  if (now - e.last >= policy_.memory) return std::chrono::milliseconds(0);
  auto until = e.last + policy_.delayAfter(e.failures);
  if (until <= now) return std::chrono::milliseconds(0);
  return std::chrono::ceil<std::chrono::milliseconds>(until - now);
}

std::chrono::milliseconds FailureDelays::wait(const std::string& key, TimePoint now) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(key);
  return it == entries_.end() ? std::chrono::milliseconds(0) : waitLocked(it->second, now);
}

void FailureDelays::makeRoom(TimePoint now) {
  std::erase_if(entries_, [&](const auto& e) { return now - e.second.last >= policy_.memory; });
  if (entries_.size() < maxKeys_) return;
  // Still full of recent keys: the one quiet the longest goes.
  auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                 [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
  entries_.erase(oldest);
}

std::chrono::milliseconds FailureDelays::failed(const std::string& key, TimePoint now) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    if (entries_.size() >= maxKeys_) makeRoom(now);
    it = entries_.emplace(key, Entry{0, now}).first;
  }
  Entry& e = it->second;
  if (now - e.last >= policy_.memory) e.failures = 0;
  ++e.failures;
  e.last = now;
  return waitLocked(e, now);
}

void FailureDelays::forget(const std::string& key) {
  std::lock_guard lock(mutex_);
  entries_.erase(key);
}

}  // namespace qinglan::zone
