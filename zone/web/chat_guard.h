#pragma once
// The chat room's check of user and digest. The digest is an unsalted MD5
// that never changes, so guessing it must be slow: it is accepted only from
// the machine the player signed in from, and wrong tries, per address and
// per user, hold back the next answers for a growing time. A try made while
// held back is refused without looking at the digest.

#include <chrono>
#include <optional>
#include <string>

#include "zone/connection/failure_delays.h"
#include "zone/connection/online_registry.h"

namespace qinglan::zone {

class ChatGuard {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  explicit ChatGuard(FailureDelayPolicy policy) : failures_(policy) {}

  struct Verdict {
    std::optional<std::string> name;    // the 道号 to speak as; nothing: refused
    bool heldBack = false;              // refused unseen: too many wrong tries
    std::chrono::milliseconds hold{0};  // how long to hold the answer back
  };
  Verdict check(const OnlineRegistry& online, const std::string& accountKey, const std::string& digest,
                const std::string& address, TimePoint now);

 private:
  FailureDelays failures_;
};

}  // namespace qinglan::zone
