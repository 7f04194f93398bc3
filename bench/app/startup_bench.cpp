// Start-up and memory of the real client program against their floors,
// each run a fresh process, client and floor runs interleaved, medians:
// - the time from starting the process to the first paint of its login
//   window, against a bare Qt Widgets window of the same size (the login
//   window loads no web engine);
// - the resident memory once the login window is up and settled, against a
//   bare Qt Widgets window.
// The web hosts point at a port where nothing listens (the zone fetch fails
// at once). Runs on the offscreen platform, or with --platform xcb on the
// display in DISPLAY (Xvfb, say).

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "startup/settings.h"
#include "support/side_by_side.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(60);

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

struct Program {
  std::string name;
  std::vector<std::string> args;
};

std::vector<std::string> childEnvironment(const Sandbox& sandbox, const std::string& platform, bool stay) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    for (const char* replaced : {"QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR=", "XDG_CONFIG_HOME=", "QINGLAN_LOGIN_PROBE="})
      if (entry.starts_with(replaced)) entry.clear();
    if (!entry.empty()) env.push_back(entry);
  }
  env.push_back("QT_QPA_PLATFORM=" + platform);
  env.push_back(std::string("QINGLAN_LOGIN_PROBE=") + (stay ? "stay" : "1"));
  env.push_back("XDG_RUNTIME_DIR=" + (sandbox.dir / "runtime").string());
  env.push_back("XDG_CONFIG_HOME=" + (sandbox.dir / "config").string());
  if (::geteuid() == 0) env.push_back("QTWEBENGINE_DISABLE_SANDBOX=1");
  return env;
}

// A started program whose stdout we read.
struct Child {
  pid_t pid = 0;
  int out = -1;
  Clock::time_point began;
};

std::optional<Child> spawn(const Program& program, const std::vector<std::string>& environment) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = program.args;
  args.insert(args.begin(), program.name);
  std::vector<std::string> env = environment;
  std::vector<char*> argv;
  std::vector<char*> envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  Child child;
  child.began = Clock::now();
  const int spawned = posix_spawn(&child.pid, program.name.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return std::nullopt;
  }
  child.out = out[0];
  return child;
}

// Seconds from the start to the report of the first paint.
std::optional<double> waitForFirstPaint(const Child& child) {
  std::string seen;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(child.began + kDeadline - Clock::now());
    pollfd p{child.out, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char buffer[256];
    const ssize_t n = ::read(child.out, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    seen.append(buffer, static_cast<std::size_t>(n));
    if (seen.find("login window shown") != std::string::npos)
      return std::chrono::duration<double>(Clock::now() - child.began).count();
  }
}

void finish(const Child& child, bool kill) {
  ::close(child.out);
  if (kill) ::kill(child.pid, SIGKILL);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
}

std::optional<double> startToFirstPaint(const Program& program, const Sandbox& sandbox, const std::string& platform) {
  auto child = spawn(program, childEnvironment(sandbox, platform, false));
  if (!child) return std::nullopt;
  auto seconds = waitForFirstPaint(*child);
  finish(*child, !seconds);
  return seconds;
}

long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  return 0;
}

// Resident memory once the first paint is reported and the figure has then
// held still (within 256 kB) for a second: the work a program does after
// its first paint (decoding, hashing, the zone fetch) counts, and so does
// what it gives back afterwards.
std::optional<double> settledMemoryMb(const Program& program, const Sandbox& sandbox, const std::string& platform) {
  auto child = spawn(program, childEnvironment(sandbox, platform, true));
  if (!child) return std::nullopt;
  if (!waitForFirstPaint(*child)) {
    finish(*child, true);
    return std::nullopt;
  }
  long settled = residentKb(child->pid);
  int still = 0;
  const auto giveUp = Clock::now() + std::chrono::seconds(15);
  while (still < 10 && Clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const long now = residentKb(child->pid);
    if (std::abs(now - settled) > 256) {
      settled = now;
      still = 0;
    } else {
      ++still;
    }
  }
  finish(*child, true);
  return static_cast<double>(settled) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string platform = "offscreen";
  int runs = 9;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--platform") platform = argv[i + 1];
    if (std::string_view(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
  }
  const Sandbox sandbox;
  const Program client{QINGLAN_CLIENT_PROGRAM, {"--run-dir", sandbox.dir.path().string()}};
  const Program bareWindow{QINGLAN_FLOOR_WINDOW, {}};

  std::vector<double> ours;
  std::vector<double> floor;
  for (int run = 0; run < runs; ++run) {
    auto a =
        run % 2 == 0 ? startToFirstPaint(client, sandbox, platform) : startToFirstPaint(bareWindow, sandbox, platform);
    auto b =
        run % 2 == 0 ? startToFirstPaint(bareWindow, sandbox, platform) : startToFirstPaint(client, sandbox, platform);
    if (!a || !b) {
      std::printf("start-up (%s): a program did not show its window\n", platform.c_str());
      return 1;
    }
    ours.push_back(run % 2 == 0 ? *a : *b);
    floor.push_back(run % 2 == 0 ? *b : *a);
  }
  qinglan::bench::printGoal("start to first paint of the login window (" + platform + ")", "ms",
                            qinglan::bench::median(floor) * 1000, qinglan::bench::median(ours) * 1000, 0.6);

  std::vector<double> ourMemory;
  std::vector<double> floorMemory;
  for (int run = 0; run < std::max(3, runs / 3); ++run) {
    auto a = settledMemoryMb(client, sandbox, platform);
    auto b = settledMemoryMb(bareWindow, sandbox, platform);
    if (!a || !b) {
      std::printf("memory (%s): a program did not show its window\n", platform.c_str());
      return 1;
    }
    ourMemory.push_back(*a);
    floorMemory.push_back(*b);
  }
  // The goal is at most twice the floor's memory: a ratio of 0.5.
  qinglan::bench::printGoal("resident memory at the login window (" + platform + ")", "MB",
                            qinglan::bench::median(floorMemory), qinglan::bench::median(ourMemory), 0.5);
  return 0;
}
