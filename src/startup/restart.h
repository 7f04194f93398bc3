#pragma once
// The restart: a small helper process that starts the client again a moment
// after this process has ended. The program and its arguments reach the
// helper as its own arguments, never as script text, so blanks, quotes and
// Chinese characters in a path mean nothing to it.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qinglan {

inline constexpr int kRestartDelaySeconds = 2;

struct RestartCommand {
  std::filesystem::path program;
  std::vector<std::string> arguments;
};

// The helper, started and waiting. It learns of this process's end when
// `endOfProcess` closes: that happens by itself when the process ends, or
// earlier through release().
class RestartHelper {
 public:
  RestartHelper(pid_t pid, int endOfProcess) : pid_(pid), endOfProcess_(endOfProcess) {}
  ~RestartHelper();  // leaves the descriptor open: the process's end closes it
  RestartHelper(RestartHelper&& other) noexcept;
  RestartHelper(const RestartHelper&) = delete;
  RestartHelper& operator=(const RestartHelper&) = delete;
  RestartHelper& operator=(RestartHelper&&) = delete;

  pid_t pid() const { return pid_; }
  // Lets the helper go on as if this process had ended (tests).
  void release();

 private:
  pid_t pid_;
  int endOfProcess_;
};

// Starts the helper in a session of its own: once this process has ended
// (or release() was called) it waits `delaySeconds` and replaces itself with
// the command. Nothing when it could not be started.
std::optional<RestartHelper> startRestartHelper(const RestartCommand& command, int delaySeconds = kRestartDelaySeconds);

// The client program started with --run-dir when it has one.
RestartCommand clientCommand(const std::filesystem::path& program, const std::optional<std::filesystem::path>& runDir);

}  // namespace qinglan
