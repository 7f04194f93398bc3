#pragma once
// The goal lines: a floor (the least work the job physically needs, written
// in the benchmark itself, independently of the program's code) and ours,
// run in alternating batches on the same thread so that whatever else the
// machine is doing falls on both alike, each summarised by its median.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace qinglan::bench {

// CPU time of the calling thread in nanoseconds.
inline double threadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<long>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

struct SideBySide {
  double floor = 0;  // median per call
  double ours = 0;
  double ratio() const { return ours > 0 ? floor / ours : 0; }
};

// `rounds` rounds of `batch` calls of each, the order swapping every round;
// medians of the per-call CPU time of each batch.
template <typename Floor, typename Ours>
SideBySide interleave(Floor&& floor, Ours&& ours, int rounds, int batch) {
  std::vector<double> floorTimes;
  std::vector<double> ourTimes;
  auto timeBatch = [batch](auto& run, std::vector<double>& into) {
    const double start = threadCpuNs();
    for (int i = 0; i < batch; ++i) run();
    into.push_back((threadCpuNs() - start) / batch);
  };
  for (int i = 0; i < batch; ++i) {  // warm both up
    floor();
    ours();
  }
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      timeBatch(floor, floorTimes);
      timeBatch(ours, ourTimes);
    } else {
      timeBatch(ours, ourTimes);
      timeBatch(floor, floorTimes);
    }
  }
  return {median(floorTimes), median(ourTimes)};
}

// One goal line: "<what>: floor <f> <unit>, ours <o> <unit>; ratio R (goal >= G)".
// The ratio is the floor's figure divided by ours (higher is better).
inline void printGoal(const std::string& what, const char* unit, double floorValue, double ourValue, double goal) {
  const double ratio = ourValue > 0 ? floorValue / ourValue : 0;
  std::printf("%s: floor %.3f %s, ours %.3f %s; ratio %.2f (goal >= %.2g)%s\n", what.c_str(), floorValue, unit,
              ourValue, unit, ratio, goal, ratio >= goal ? "" : "  MISSED");
  std::fflush(stdout);
}

}  // namespace qinglan::bench
