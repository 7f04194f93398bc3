#include "soak/zone_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <thread>

namespace qinglan::soak {
namespace {

pid_t spawnLogged(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::filesystem::path& log, int mode = O_APPEND) {
  std::vector<std::string> strings{program.string()};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | mode, 0600);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  if (::posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// The status once it ends within `wait`.
std::optional<int> reap(pid_t pid, std::chrono::milliseconds wait) {
  const auto end = std::chrono::steady_clock::now() + wait;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

long statusField(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

int exitStatus(pid_t pid) {
  if (pid <= 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

ZoneProcess::~ZoneProcess() {
  if (running()) kill();
}

bool ZoneProcess::start(const std::filesystem::path& program, const std::vector<std::string>& args,
                        const std::filesystem::path& log) {
  pid_ = spawnLogged(program, args, log);
  return running();
}

std::optional<int> ZoneProcess::exited() {
  if (!running()) return std::nullopt;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  pid_ = -1;
  return status;
}

void ZoneProcess::kill() {
  if (!running()) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::optional<int> ZoneProcess::stop(std::chrono::milliseconds wait) {
  if (!running()) return std::nullopt;
  ::kill(pid_, SIGTERM);
  auto status = reap(pid_, wait);
  if (!status) kill();
  pid_ = -1;
  return status;
}

int runToEnd(const std::filesystem::path& program, const std::vector<std::string>& args,
             const std::filesystem::path& log) {
  return exitStatus(spawnLogged(program, args, log));
}

Finished runForOutput(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& scratch) {
  Finished done;
  done.status = exitStatus(spawnLogged(program, args, scratch, O_TRUNC));
  std::ifstream in(scratch);
  done.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return done;
}

Memory memoryOf(pid_t pid) { return {statusField(pid, "VmRSS"), statusField(pid, "VmHWM")}; }

std::string describeStatus(int status) {
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return "signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
  return "status " + std::to_string(status);
}

}  // namespace qinglan::soak
