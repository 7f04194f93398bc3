#include "zone/connection/zone_log.h"

namespace qinglan::zone {
namespace {

// Keys are mostly addresses; past this many the stale ones go, and if none
// is stale the newcomers share one window.
constexpr std::size_t kMaxLogKeys = 4096;

}  // namespace

ZoneLog::ZoneLog(std::ostream& out, RepeatLimit limit, Now now)
    : out_(out), limit_(limit), now_(now ? std::move(now) : Now([] { return std::chrono::steady_clock::now(); })) {}

void ZoneLog::line(std::string_view text) {
  std::lock_guard lock(mutex_);
  write(text);
}

void ZoneLog::write(std::string_view text) {
  out_ << "qinglan-zone: " << text << '\n';
  out_.flush();
}

ZoneLog::Window& ZoneLog::windowFor(std::string_view key, std::chrono::steady_clock::time_point now) {
  auto found = windows_.find(std::string(key));
  if (found != windows_.end()) return found->second;
  if (windows_.size() >= kMaxLogKeys) {
    std::erase_if(windows_, [&](const auto& entry) {
      return now - entry.second.start >= limit_.interval && entry.second.skipped == 0;
    });
    if (windows_.size() >= kMaxLogKeys) return windows_[std::string()];
  }
  return windows_.emplace(std::string(key), Window{now, 0, 0}).first->second;
}

void ZoneLog::limited(std::string_view key, std::string_view text, std::size_t burst) {
  std::lock_guard lock(mutex_);
  auto now = now_();
  Window& w = windowFor(key, now);
  if (now - w.start >= limit_.interval) {
    std::size_t skipped = w.skipped;
    w = Window{now, 0, 0};
    if (skipped > 0) {
      ++w.written;
      write(std::string(text) + " (" + std::to_string(skipped) + " more like it left out before)");
      return;
    }
  }
  if (w.written >= burst) {
    ++w.skipped;
    return;
  }
  ++w.written;
  write(text);
}

}  // namespace qinglan::zone
