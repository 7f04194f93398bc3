#include "startup/restart.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <utility>

extern char** environ;

namespace qinglan {
namespace {

// Reads its standard input to the end (this process's end closes the pipe),
// waits, and becomes the client. Every value comes in as an argument.
constexpr const char* kScript = "delay=$1; shift; cat >/dev/null; sleep \"$delay\"; exec \"$@\" </dev/null";

}  // namespace

RestartHelper::~RestartHelper() = default;

RestartHelper::RestartHelper(RestartHelper&& other) noexcept
    : pid_(other.pid_), endOfProcess_(std::exchange(other.endOfProcess_, -1)) {}

void RestartHelper::release() {
  if (endOfProcess_ >= 0) ::close(endOfProcess_);
  endOfProcess_ = -1;
}

std::optional<RestartHelper> startRestartHelper(const RestartCommand& command, int delaySeconds) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(command.program, ec)) return std::nullopt;
  int pipeEnds[2];
  // Close-on-exec: no other program this process starts keeps the helper waiting.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;

  std::vector<std::string> args{
      "/bin/sh", "-c", kScript, "qinglan-restart", std::to_string(delaySeconds), command.program.string()};
  args.insert(args.end(), command.arguments.begin(), command.arguments.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, pipeEnds[0], STDIN_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own session: the terminal or desktop session closing with this
  // process does not take the helper along.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, "/bin/sh", &files, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  ::close(pipeEnds[0]);
  if (failed != 0) {
    ::close(pipeEnds[1]);
    return std::nullopt;
  }
  return RestartHelper(pid, pipeEnds[1]);
}

RestartCommand clientCommand(const std::filesystem::path& program, const std::optional<std::filesystem::path>& runDir) {
  RestartCommand command{program, {}};
  if (runDir) command.arguments = {"--run-dir", runDir->string()};
  return command;
}

}  // namespace qinglan
