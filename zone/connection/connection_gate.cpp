#include "zone/connection/connection_gate.h"

namespace qinglan::zone {

std::optional<std::uint64_t> ConnectionGate::oldestWaiting(const std::string* group) const {
  const std::set<std::uint64_t>* pool = &waiting_;
  if (group != nullptr) {
    auto g = groups_.find(*group);
    if (g == groups_.end()) return std::nullopt;
    pool = &g->second.waiting;
  }
  if (pool->empty()) return std::nullopt;
  return *pool->begin();
}

ConnectionGate::Admission ConnectionGate::admit(std::uint64_t id, const std::string& addressGroup) {
  Admission a;
  std::optional<std::uint64_t> victim;
  if (countFor(addressGroup) >= perAddress_) {
    victim = oldestWaiting(&addressGroup);
    if (!victim) return a;
  } else if (members_.size() >= total_) {
    victim = oldestWaiting(nullptr);
    if (!victim) return a;
  }
  if (victim) {
    remove(*victim);
    a.evicted = victim;
  }
  members_[id] = Member{addressGroup, true};
  Group& g = groups_[addressGroup];
  ++g.count;
  g.waiting.insert(id);
  waiting_.insert(id);
  a.admitted = true;
  return a;
}

void ConnectionGate::setWaiting(std::uint64_t id, bool waiting) {
  auto m = members_.find(id);
  if (m == members_.end() || m->second.waiting == waiting) return;
  m->second.waiting = waiting;
  Group& g = groups_[m->second.group];
  if (waiting) {
    g.waiting.insert(id);
    waiting_.insert(id);
  } else {
    g.waiting.erase(id);
    waiting_.erase(id);
  }
}

void ConnectionGate::remove(std::uint64_t id) {
  auto m = members_.find(id);
  if (m == members_.end()) return;
  auto g = groups_.find(m->second.group);
  if (g != groups_.end()) {
    g->second.waiting.erase(id);
    if (--g->second.count == 0) groups_.erase(g);
  }
  waiting_.erase(id);
  members_.erase(m);
}

std::size_t ConnectionGate::countFor(const std::string& addressGroup) const {
  auto g = groups_.find(addressGroup);
  return g == groups_.end() ? 0 : g->second.count;
}

}  // namespace qinglan::zone
