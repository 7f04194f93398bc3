#pragma once
// Model-based play: a seeded generator drives several real clients over the
// wire through random sequences of every request the zone takes, honest and
// hostile, and after each step holds the zone's own state against the rules
// (play_rules.h). The same seed replays the same run.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "zone_harness.h"

namespace qinglan::test {

struct PlayOptions {
  std::uint32_t seed = 1;
  int steps = 200;
  int players = 4;
  // Request shapes that found faults, on since their fixes; off, a run can
  // look past them.
  // A second proposal to a player whose box from the first is still open
  // (the answer bound whoever proposed last).
  bool proposalWhileBoxOpen = true;
  // A rename by a player who has a partner (the partner kept the old name).
  bool renameWithPartner = true;
};

struct PlayReport {
  std::uint32_t seed = 0;
  int steps = 0;                      // steps run, the failing one included
  std::vector<std::string> faults;    // from the first step that broke a rule
  std::deque<std::string> lastSteps;  // what led there
  std::map<std::string, int> sent;    // requests sent, by type
  // What the run reached: "trade settled", "partners bound", "changed by
  // <request>" (stones or items moved), …
  std::map<std::string, int> reached;
  std::string switches;  // the environment that turned shapes off
  bool ok() const { return faults.empty(); }
  // The faults, the steps before them and how to replay the run.
  std::string summary() const;
};

// Runs on a started zone (the harness's clock and random source are moved
// and seeded by the run).
PlayReport runPlay(ZoneHarness& zone, const PlayOptions& options);

}  // namespace qinglan::test
