// Start-up: the time from starting the real client program to the first
// paint of its login window, on the offscreen platform, with the web hosts
// on a port where nothing listens (the zone fetch fails at once). Each
// repetition is a fresh process; the median is the figure to watch.

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "startup/settings.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(30);

int refusingPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// A run directory of its own: 配置.ini with the hosts, the resource pack
// of the build, and lock and key folders nobody else uses.
struct Sandbox {
  Sandbox() {
    std::error_code ignored;
    std::filesystem::create_directory_symlink(QINGLAN_RESOURCE_DIR, dir / "资源", ignored);
    qinglan::Settings settings = qinglan::Settings::inRunDirectory(dir.path());
    const std::string host = "http://127.0.0.1:" + std::to_string(refusingPort());
    for (const char* key : {"网站API", "官网", "测试网站", "物品数据"}) settings.write("服务", key, host);
  }
  qinglan::test::TempDir dir;
};

std::vector<std::string> childEnvironment(const Sandbox& sandbox) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    for (const char* replaced : {"QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR=", "XDG_CONFIG_HOME=", "QINGLAN_LOGIN_PROBE="})
      if (entry.starts_with(replaced)) entry.clear();
    if (!entry.empty()) env.push_back(entry);
  }
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("QINGLAN_LOGIN_PROBE=1");
  env.push_back("XDG_RUNTIME_DIR=" + (sandbox.dir / "runtime").string());
  env.push_back("XDG_CONFIG_HOME=" + (sandbox.dir / "config").string());
  return env;
}

// Seconds from the start of the process to its report, or nothing when it
// did not report within the deadline.
std::optional<double> startToLoginWindow(const Sandbox& sandbox) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);

  std::vector<std::string> args = {QINGLAN_CLIENT_PROGRAM, "--run-dir", sandbox.dir.path().string()};
  std::vector<std::string> env = childEnvironment(sandbox);
  std::vector<char*> argv;
  std::vector<char*> envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  const auto begin = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, QINGLAN_CLIENT_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return std::nullopt;
  }

  std::optional<double> seconds;
  std::string seen;
  while (!seconds) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(begin + kDeadline - Clock::now());
    pollfd p{out[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[256];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
    if (seen.find("login window shown") != std::string::npos)
      seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  }
  ::close(out[0]);
  if (!seconds) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  return seconds;
}

void BM_StartToLoginWindow(benchmark::State& state) {
  const Sandbox sandbox;
  for (auto _ : state) {
    const std::optional<double> seconds = startToLoginWindow(sandbox);
    if (!seconds) {
      state.SkipWithError("the client did not show its login window");
      break;
    }
    state.SetIterationTime(*seconds);
  }
}
BENCHMARK(BM_StartToLoginWindow)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
