#pragma once
// A program started by a test with an environment of its own, its standard
// output and error read line by line through one pipe, and ended (SIGTERM,
// then SIGKILL) when the object goes if it is still running.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qinglan::test {

class ChildProcess {
 public:
  // `environment` entries are "NAME=value"; nothing else is inherited.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::vector<std::string>& environment);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Reads lines until one satisfies `wanted` (returned) or the deadline
  // passes or every writer of the pipe has gone (nothing). Every line read
  // is kept in output().
  std::optional<std::string> waitForLine(const std::function<bool(const std::string&)>& wanted,
                                         std::chrono::milliseconds deadline);
  // Reads until every writer of the pipe (the program and whatever it
  // started with the same output) has gone; false at the deadline.
  bool waitForEndOfOutput(std::chrono::milliseconds deadline);
  // The exit status once the program has ended, at most after `deadline`.
  std::optional<int> waitForExit(std::chrono::milliseconds deadline);
  const std::vector<std::string>& output() const { return lines_; }

 private:
  bool readSome(std::chrono::milliseconds wait);

  pid_t pid_ = -1;
  int out_ = -1;
  bool reaped_ = false;
  std::string partial_;
  std::vector<std::string> lines_;
};

}  // namespace qinglan::test
