#pragma once
// The whole update, as the updater's worker thread runs it: read what the
// zone publishes, download and check the new client, put it in place, end
// the old client and start the new one. Plain steps over plain values, so
// tests run it against a loopback web server.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "startup/update_request.h"
#include "updater/client_process.h"
#include "updater/client_replacement.h"

namespace qinglan::updater {

inline constexpr std::chrono::seconds kOldClientPatience{10};

struct JobEvents {
  std::function<void(const std::string& status)> status;  // a new step
  Progress progress;                                      // the download
};

struct JobSeams {
  std::function<std::string(const std::string& url)> fetchText;  // the system-data page
  // Starts the verified client; its process number.
  std::function<std::optional<pid_t>(const std::filesystem::path&, const std::optional<std::filesystem::path>&)> start;
};
JobSeams realJobSeams();

struct JobResult {
  Outcome outcome;
  bool replaced = false;           // a new file is in place
  std::optional<pid_t> started;    // the new client
};

// `oldClient` is ended just before the new client starts; none: nothing to end.
JobResult runUpdateJob(const UpdateRequest& request, std::optional<RunningClient>& oldClient, const JobEvents& events,
                       const std::atomic<bool>& cancel, const JobSeams& seams = realJobSeams());

}  // namespace qinglan::updater
