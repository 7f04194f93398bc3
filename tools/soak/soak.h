#pragma once
// The soak: the real qinglan-zone as a child process with a short tick,
// hundreds of simulated players playing it, the zone killed without
// warning at seeded moments and started again, backups taken while it
// runs; after every kill and at the end the database, the ledger and
// every backup are checked. With every backup the host's commands run on
// the live zone: the ledger must balance and a reload must be taken; now
// and then a player fetches what the client fetches from the web side. The seed decides the players' choices and the
// moments of kills and backups, so a failing seed replays the same plan
// (the zone's own timing still varies).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qinglan::soak {

struct SoakOptions {
  std::filesystem::path zoneProgram;  // qinglan-zone
  std::filesystem::path contentDir;   // zone/data
  std::filesystem::path workDir;      // data, backups and the zone's log go here
  std::chrono::seconds duration{60};
  int players = 100;
  std::uint64_t seed = 1;
  int tickSeconds = 1;
  double actionsPerSecond = 0;              // all players together; 0: half the players
  std::chrono::seconds killEvery{20};       // on average; 0: never
  std::chrono::seconds backupEvery{10};     // on average; 0: never
  std::chrono::seconds progressEvery{300};  // a progress line
  int gamePort = 0;                         // 0: a free one
  int httpPort = 0;
  std::function<void(std::string_view)> print;  // progress and summary lines
};

struct SoakReport {
  std::uint64_t seed = 0;
  int players = 0;
  long long seconds = 0;
  long long actions = 0;
  long long answers = 0;
  long long signIns = 0;
  long long tradesSettled = 0;  // "交易成功" notices: each trade tells both sides
  int kills = 0;
  int starts = 0;
  int backupsTaken = 0;      // by `qinglan-zone backup` and the zone's own rotation
  int backupsRestored = 0;   // restored and checked
  int checks = 0;            // data folder checks passed or failed
  int operatorCommands = 0;  // `op ledger` and `op reload` on the running zone
  long long webRequests = 0;
  long rssStartKb = -1;  // after the first sign-in of everyone
  long rssEndKb = -1;    // before the last stop
  long rssMaxKb = -1;
  double longestRestartSeconds = 0;
  std::vector<std::string> faults;
  bool ok() const { return faults.empty(); }
  std::vector<std::string> summary() const;
};

SoakReport runSoak(const SoakOptions& options);

}  // namespace qinglan::soak
