#pragma once
// Wrong guesses counted per key (an address group, an account, a chat user)
// and the wait they impose on the next attempt under that key. Thread-safe;
// the caller passes the time, so tests drive it.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "zone/connection/zone_limits.h"

namespace qinglan::zone {

class FailureDelays {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit FailureDelays(FailureDelayPolicy policy, std::size_t maxKeys = 65536) : policy_(policy), maxKeys_(maxKeys) {}

  // How long from `now` an attempt under `key` must still wait; zero: go.
  std::chrono::milliseconds wait(const std::string& key, TimePoint now) const;
  // One more failure; returns the wait it imposes from `now`.
  std::chrono::milliseconds failed(const std::string& key, TimePoint now);
  void forget(const std::string& key);

 private:
  struct Entry {
    int failures = 0;
    TimePoint last;
  };
  std::chrono::milliseconds waitLocked(const Entry& e, TimePoint now) const;
  void makeRoom(TimePoint now);

  FailureDelayPolicy policy_;
  std::size_t maxKeys_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace qinglan::zone
