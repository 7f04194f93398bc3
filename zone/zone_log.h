#pragma once
// One line per event to a stream (stderr in the program), from any thread.
// Callers never pass a password or a digest of one.

#include <mutex>
#include <ostream>
#include <string_view>

namespace qinglan::zone {

class ZoneLog {
 public:
  explicit ZoneLog(std::ostream& out) : out_(out) {}
  void line(std::string_view text) {
    std::lock_guard lock(mutex_);
    out_ << "qinglan-zone: " << text << '\n';
    out_.flush();
  }

 private:
  std::mutex mutex_;
  std::ostream& out_;
};

}  // namespace qinglan::zone
