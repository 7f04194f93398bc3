#include "updater/client_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace qinglan::updater {
namespace fs = std::filesystem;
namespace {

int pidfdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

int pidfdSignal(int pidfd, int signal) {
  return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::optional<RunningClient> RunningClient::attach(pid_t pid, const fs::path& client) {
  if (pid <= 0) return std::nullopt;
  const int pidfd = pidfdOpen(pid);
  if (pidfd < 0) return std::nullopt;
  RunningClient held(pidfd);
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
  // Still alive after the look: the number named this process when it was read.
  if (ec || !sameFile(exe, client) || pidfdSignal(pidfd, 0) != 0) return std::nullopt;
  return held;
}

RunningClient::~RunningClient() {
  if (pidfd_ >= 0) ::close(pidfd_);
}

RunningClient::RunningClient(RunningClient&& other) noexcept : pidfd_(std::exchange(other.pidfd_, -1)) {}

bool RunningClient::end(std::chrono::milliseconds patience) {
  if (pidfd_ < 0) return true;
  if (pidfdSignal(pidfd_, SIGTERM) != 0) return errno == ESRCH;
  pollfd ended{pidfd_, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&ended, 1, static_cast<int>(patience.count()));
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

std::optional<pid_t> startClient(int program, const fs::path& client, const std::optional<fs::path>& runDir) {
  std::vector<std::string> args{client.string()};
  if (runDir) args.insert(args.end(), {"--run-dir", runDir->string()});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // The child reports a failed exec through a pipe that a successful one closes.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    ::fexecve(program, argv.data(), environ);
    const int error = errno;
    (void)!::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (pid < 0) return std::nullopt;
  if (got > 0) {
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
  }
  return pid;
}

}  // namespace qinglan::updater
