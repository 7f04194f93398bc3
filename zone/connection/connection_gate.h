#pragma once
// Who may hold a connection: at most so many in all and so many per address
// group. A connection that is only waiting (on the game port: it has not sent
// a whole pack yet; on the web port: it is between or inside a request head)
// gives its place to a newcomer when its address or the zone is full, the
// oldest first, so a crowd of idle sockets cannot keep a player out. Plain
// bookkeeping; the caller closes what it is told to.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace qinglan::zone {

class ConnectionGate {
 public:
  ConnectionGate(std::size_t total, std::size_t perAddress) : total_(total), perAddress_(perAddress) {}

  struct Admission {
    bool admitted = false;
    std::optional<std::uint64_t> evicted;  // close this one: it gave its place
  };
  // `id` grows with each connection, so the smallest is the oldest. A new
  // connection starts as waiting.
  Admission admit(std::uint64_t id, const std::string& addressGroup);
  void setWaiting(std::uint64_t id, bool waiting);
  void remove(std::uint64_t id);

  std::size_t size() const { return members_.size(); }
  std::size_t countFor(const std::string& addressGroup) const;

 private:
  struct Member {
    std::string group;
    bool waiting = true;
  };
  struct Group {
    std::size_t count = 0;
    std::set<std::uint64_t> waiting;
  };
  std::optional<std::uint64_t> oldestWaiting(const std::string* group) const;

  std::size_t total_;
  std::size_t perAddress_;
  std::map<std::uint64_t, Member> members_;
  std::map<std::string, Group> groups_;
  std::set<std::uint64_t> waiting_;
};

}  // namespace qinglan::zone
