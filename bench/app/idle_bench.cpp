// Idle CPU of the client on the game screen against a bare window
// repainting the same area at the same rate (the clouds' 40 ms), each run a
// fresh process, client and floor runs interleaved, medians. CPU is that of
// the whole process tree (the browser's helper processes count) over a
// quiet stretch after the screen has settled. Needs an X display (Xvfb):
// the client is signed in to a practice zone of the bench's own.
//
// Cases: the chat room's page showing (the page's area is the page's own
// window: the client repaints around it), the cultivation list showing (the
// whole window), and the client minimised or covered by another window
// (against the bare window repainting all of itself: close to nothing).

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/side_by_side.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using qinglan::test::ChildProcess;

int freePort() {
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

std::vector<std::string> inheritedEnvironment(const std::filesystem::path& runtime) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (!entry.starts_with("XDG_RUNTIME_DIR=") && !entry.starts_with("QT_QPA_PLATFORM=")) env.push_back(entry);
  }
  env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
  env.push_back("QT_QPA_PLATFORM=xcb");
  if (::geteuid() == 0) env.push_back("QTWEBENGINE_DISABLE_SANDBOX=1");
  return env;
}

// Clock ticks of user and system time of a process and all its descendants.
long treeTicks(pid_t root) {
  std::map<pid_t, std::pair<pid_t, long>> processes;  // pid -> (parent, ticks)
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  while (dirent* entry = ::readdir(proc)) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The name in parentheses may hold blanks: fields count from its end.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    std::vector<std::string> fields;
    while (rest >> field) fields.push_back(field);
    if (fields.size() < 13) continue;
    processes[pid] = {std::atoi(fields[1].c_str()), std::atol(fields[11].c_str()) + std::atol(fields[12].c_str())};
  }
  ::closedir(proc);
  long sum = 0;
  for (const auto& [pid, entry] : processes) {
    for (pid_t up = pid; up > 1;) {
      if (up == root) {
        sum += entry.second;
        break;
      }
      const auto parent = processes.find(up);
      if (parent == processes.end()) break;
      up = parent->second.first;
    }
  }
  return sum;
}

struct Setup {
  std::filesystem::path runtime;
  std::vector<std::string> environment;
  std::string web;
  int measureSeconds = 8;
};

// Percent of one core the program's tree uses over the measured stretch,
// once it reported "idle ready" and settled for two seconds.
std::optional<double> idleCpu(const std::filesystem::path& program, const std::vector<std::string>& args,
                              const Setup& setup) {
  ChildProcess child(program, args, setup.environment);
  if (!child.started()) return std::nullopt;
  auto ready = [](const std::string& line) { return line.find("idle ready") != std::string::npos; };
  if (!child.waitForLine(ready, 120s)) {
    for (const auto& line : child.output()) std::fprintf(stderr, "  %s\n", line.c_str());
    return std::nullopt;
  }
  auto never = [](const std::string&) { return false; };
  child.waitForLine(never, 2s);  // keeps reading: a full pipe would stall the program
  const long before = treeTicks(child.pid());
  const auto began = std::chrono::steady_clock::now();
  child.waitForLine(never, std::chrono::seconds(setup.measureSeconds));
  const long after = treeTicks(child.pid());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return 100.0 * static_cast<double>(after - before) / static_cast<double>(::sysconf(_SC_CLK_TCK)) / seconds;
}

struct Case {
  std::string what;
  std::vector<std::string> clientArgs;
  std::vector<std::string> floorArgs;
  double goal;
};

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  std::string only;  // --only TEXT: the cases whose name holds TEXT
  Setup setup;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--only") only = argv[i + 1];
    if (std::string_view(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::string_view(argv[i]) == "--seconds") setup.measureSeconds = std::max(1, std::atoi(argv[i + 1]));
  }
  if (!std::getenv("DISPLAY")) {
    std::puts("idle CPU: needs an X display (run it under xvfb-run)");
    return 1;
  }
  const qinglan::test::TempDir data;
  setup.runtime = data / "runtime";
  std::filesystem::create_directories(setup.runtime);
  setup.environment = inheritedEnvironment(setup.runtime);
  const int http = freePort();
  const int game = freePort();
  setup.web = "http://127.0.0.1:" + std::to_string(http);
  ChildProcess zone(QINGLAN_ZONE_PROGRAM,
                    {"--data", (data / "zone").string(), "--content", QINGLAN_ZONE_CONTENT, "--http",
                     "127.0.0.1:" + std::to_string(http), "--game", "127.0.0.1:" + std::to_string(game), "--client",
                     QINGLAN_IDLE_CLIENT, "--limit", "accounts-per-machine=1000"},
                    setup.environment);
  if (!zone.started()) {
    std::puts("idle CPU: the practice zone did not start");
    return 1;
  }

  // The page's window inside the client: its area is not the client's to paint.
  const std::vector<std::string> aroundThePage{"--area", "0,0,1024,198",   "--area", "0,198,12,416",
                                               "--area", "944,198,80,416", "--area", "0,614,1024,154"};
  const std::vector<Case> cases{
      {"idle CPU on the game screen, chat page", {"--view", "chat"}, aroundThePage, 0.5},
      {"idle CPU on the game screen, cultivation list", {"--view", "list"}, {}, 0.5},
      {"idle CPU on the game screen, minimised", {"--view", "chat", "--state", "minimised"}, {}, 10},
      {"idle CPU on the game screen, covered", {"--view", "chat", "--state", "covered"}, {}, 10},
  };
  int account = 0;
  for (const Case& c : cases) {
    if (c.what.find(only) == std::string::npos) continue;
    std::vector<double> ours;
    std::vector<double> floor;
    for (int run = 0; run < runs; ++run) {
      std::vector<std::string> clientArgs{"--resources", QINGLAN_RESOURCE_DIR, "--web",
                                          setup.web,     "--account",          "idle" + std::to_string(++account)};
      clientArgs.insert(clientArgs.end(), c.clientArgs.begin(), c.clientArgs.end());
      std::vector<std::string> floorArgs{"--period", "40"};
      floorArgs.insert(floorArgs.end(), c.floorArgs.begin(), c.floorArgs.end());
      auto client = [&] { return idleCpu(QINGLAN_IDLE_CLIENT, clientArgs, setup); };
      auto bare = [&] { return idleCpu(QINGLAN_FLOOR_REPAINT, floorArgs, setup); };
      const auto a = run % 2 == 0 ? client() : bare();
      const auto b = run % 2 == 0 ? bare() : client();
      if (!a || !b) {
        std::printf("%s: a program did not reach its idle screen\n", c.what.c_str());
        return 1;
      }
      ours.push_back(run % 2 == 0 ? *a : *b);
      floor.push_back(run % 2 == 0 ? *b : *a);
    }
    qinglan::bench::printGoal(c.what + " (xcb)", "% of a core", qinglan::bench::median(floor),
                              qinglan::bench::median(ours), c.goal);
  }
  return 0;
}
