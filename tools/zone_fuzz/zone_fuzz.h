#pragma once
// A fuzzing driver for a running practice zone, from the outside: many short
// connections to the game port with broken, mutated and valid packs, and to
// the web port with broken, huge, pipelined and valid requests, and now and
// then a probe that an honest client is still served. Seeded, so a run can
// be repeated.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "protocol/clock.h"

namespace qinglan::fuzz {

struct FuzzOptions {
  std::string host = "127.0.0.1";
  int gamePort = 9300;  // 0: leave the game port alone
  int httpPort = 8087;  // 0: leave the web port alone
  std::chrono::milliseconds duration{10000};
  std::chrono::milliseconds probeEvery{1000};
  std::uint64_t seed = 1;
  std::string datePicture = "yy-M-ddqlx";
  std::size_t players = 3;                         // signed-in players of the fuzzer's own (at most 3)
  int zonePid = 0;                                 // when known, the zone's memory goes into the report
  std::function<void(std::string_view)> progress;  // a line now and then
};

struct FuzzReport {
  std::size_t gameConnections = 0;
  std::size_t gameFrames = 0;
  std::size_t webConnections = 0;
  std::size_t webRequests = 0;
  std::size_t playerRequests = 0;  // sent with a signed-in player's credentials
  std::size_t playerAnswers = 0;   // messages the zone sent those players back
  std::size_t playerSignInsRefused = 0;
  std::size_t probes = 0;
  std::size_t failedProbes = 0;
  std::string firstFailure;
  long zoneRssKb = -1;   // at the end
  long zonePeakKb = -1;  // the zone's high-water mark
  bool ok() const { return probes > 0 && failedProbes == 0; }
  std::string summary() const;
};

// `clock` gives the day whose key enciphers the packs: the zone's.
FuzzReport runFuzz(const FuzzOptions& options, const Clock& clock);

}  // namespace qinglan::fuzz
