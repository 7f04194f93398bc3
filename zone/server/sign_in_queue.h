#pragma once
// The password checks waiting for a hashing thread. Each address group has
// its own line and the lines take turns, so one address cannot push the
// others back; each address and each account may have only a few checks
// waiting; a check whose connection closes is dropped before it costs
// anything. Wrong passwords slow down the next check from that address and
// for that account (a growing wait, never a refusal). The account's wait and
// its bound apply only to addresses that never signed into it, so nobody can
// keep a player out of their own account from elsewhere. Runs on the game's
// io thread; the caller passes the time.

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "zone/connection/failure_delays.h"
#include "zone/connection/zone_limits.h"
#include "zone/game/zone_game.h"

namespace qinglan::zone {

class SignInQueue {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  SignInQueue(std::size_t perAddress, std::size_t perAccount, FailureDelayPolicy failures)
      : perAddress_(perAddress), perAccount_(perAccount), addressFailures_(failures), accountFailures_(failures) {}

  enum class Admit { Queued, AddressFull, AccountFull };
  // One job per connection at a time (the game server waits for its verdict).
  Admit add(AuthJob job, const std::string& addressGroup);
  // A waiting job of a closed connection goes; one being checked finishes.
  void dropConnection(ConnectionId id);
  // The next job allowed to start at `now`, the address lines in turn.
  std::optional<AuthJob> take(TimePoint now);
  // When a waiting job is next allowed to start; nothing when none waits.
  std::optional<TimePoint> nextAllowed(TimePoint now) const;

  enum class Verdict { Accepted, WrongPassword, Other };
  // A job from take() is done.
  void finished(const AuthJob& job, Verdict verdict, TimePoint now);

  std::size_t waiting() const { return waitingGroup_.size(); }

 private:
  struct Entry {
    AuthJob job;
    bool stranger = true;  // its address never signed into the account
  };
  struct Line {
    std::deque<Entry> entries;
    std::size_t running = 0;
  };
  struct Running {
    std::string group;
    std::string accountKey;
    bool stranger = true;
  };
  std::chrono::milliseconds waitFor(const std::string& group, const Entry& e, TimePoint now) const;
  bool knownAddress(const std::string& accountKey, const std::string& group) const;
  void release(const std::string& group, const std::string& accountKey, bool stranger);

  std::size_t perAddress_;
  std::size_t perAccount_;
  FailureDelays addressFailures_;
  FailureDelays accountFailures_;
  std::map<std::string, Line> lines_;
  std::deque<std::string> turns_;  // groups with waiting jobs, next first
  std::map<ConnectionId, std::string> waitingGroup_;
  std::map<ConnectionId, Running> running_;
  std::map<std::string, std::size_t> strangerLoad_;              // per account
  std::map<std::string, std::vector<std::string>> knownGroups_;  // per account, the latest few
};

}  // namespace qinglan::zone
