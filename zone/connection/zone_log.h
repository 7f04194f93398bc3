#pragma once
// One line per event to a stream (stderr in the program), from any thread.
// Callers never pass a password or a digest of one. Lines that a peer can
// make repeat without end go through repeated(), which keeps a few per key
// and interval, so a client stuck reconnecting cannot flood the log.

#include <chrono>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qinglan::zone {

struct RepeatLimit {
  std::chrono::seconds interval{60};
  std::size_t burst = 5;
};

class ZoneLog {
 public:
  using Now = std::function<std::chrono::steady_clock::time_point()>;
  // No `now`: the steady clock.
  explicit ZoneLog(std::ostream& out, RepeatLimit limit = {}, Now now = {});

  void line(std::string_view text);
  // At most `burst` lines per key in each interval; the first line of a
  // later interval tells how many were left out before it.
  void repeated(std::string_view key, std::string_view text) { limited(key, text, limit_.burst); }
  // The same with one line per key and interval: refusals.
  void once(std::string_view key, std::string_view text) { limited(key, text, 1); }

 private:
  struct Window {
    std::chrono::steady_clock::time_point start;
    std::size_t written = 0;
    std::size_t skipped = 0;
  };
  void limited(std::string_view key, std::string_view text, std::size_t burst);
  void write(std::string_view text);  // with the mutex held
  Window& windowFor(std::string_view key, std::chrono::steady_clock::time_point now);

  std::mutex mutex_;
  std::ostream& out_;
  RepeatLimit limit_;
  Now now_;
  std::unordered_map<std::string, Window> windows_;
};

}  // namespace qinglan::zone
