#pragma once
// The real qinglan-zone as a child of the soak: started with its output
// appended to a log file (nobody has to drain a pipe while it runs for
// hours), killed without warning or stopped as a host would, and measured
// from /proc.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qinglan::soak {

class ZoneProcess {
 public:
  ZoneProcess() = default;
  ~ZoneProcess();
  ZoneProcess(const ZoneProcess&) = delete;
  ZoneProcess& operator=(const ZoneProcess&) = delete;

  // Starts `program args…` with standard output and error appended to `log`.
  bool start(const std::filesystem::path& program, const std::vector<std::string>& args,
             const std::filesystem::path& log);
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // The exit status when it has ended by itself (it is then no longer
  // running); nothing while it runs.
  std::optional<int> exited();
  // SIGKILL, then waits for it: what a power cut or the OOM killer does.
  void kill();
  // SIGTERM, as Ctrl-C or systemd would; the exit status, or nothing when
  // it had to be killed after `wait`.
  std::optional<int> stop(std::chrono::milliseconds wait);

 private:
  pid_t pid_ = -1;
};

// Runs a program to its end with output appended to `log`; its exit status
// (-1 when it could not start or did not end normally).
int runToEnd(const std::filesystem::path& program, const std::vector<std::string>& args,
             const std::filesystem::path& log);
// The same with the output kept in `scratch` (replaced) and returned.
struct Finished {
  int status = -1;
  std::string output;
};
Finished runForOutput(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& scratch);

// Resident and peak resident memory of a process, in kB (-1 when unknown).
struct Memory {
  long rssKb = -1;
  long peakKb = -1;
};
Memory memoryOf(pid_t pid);

// "exit 3", "signal 9 (Killed)".
std::string describeStatus(int status);

}  // namespace qinglan::soak
