#pragma once
// The old client that started the update, and the new one the updater
// starts in its place. Only one copy of the client runs per user, so the old
// one must be gone before the new one starts.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace qinglan::updater {

class RunningClient {
 public:
  // The process `pid`, held so that a later process with the same number
  // cannot be mistaken for it, if it runs the program file `client`;
  // nothing otherwise.
  static std::optional<RunningClient> attach(pid_t pid, const std::filesystem::path& client);
  ~RunningClient();
  RunningClient(RunningClient&& other) noexcept;
  RunningClient(const RunningClient&) = delete;
  RunningClient& operator=(const RunningClient&) = delete;
  RunningClient& operator=(RunningClient&&) = delete;

  // Asks it to end (SIGTERM) and waits until it has, at most `patience`.
  // True once it is gone.
  bool end(std::chrono::milliseconds patience);

 private:
  explicit RunningClient(int pidfd) : pidfd_(pidfd) {}
  int pidfd_;
};

// Starts the program file open as `program` (what was checked, whatever the
// path names by now) in a session of its own, `client` as its name, with
// --run-dir when given. Its process number, or nothing when it could not be
// started.
std::optional<pid_t> startClient(int program, const std::filesystem::path& client,
                                 const std::optional<std::filesystem::path>& runDir);

}  // namespace qinglan::updater
