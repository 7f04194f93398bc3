#include "zone_fuzz/zone_fuzz.h"

#include <array>
#include <fstream>

#include "zone_fuzz/fuzz_parts.h"

namespace qinglan::fuzz {
namespace {

// VmRSS and VmHWM of a process, in kB; -1 when unreadable.
std::pair<long, long> processMemory(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  long rss = -1;
  long peak = -1;
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") status >> rss;
    if (key == "VmHWM:") status >> peak;
  }
  return {rss, peak};
}

}  // namespace

std::string randomBytes(Rng& rng, std::size_t length) {
  std::string out(length, '\0');
  for (char& ch : out) {
    switch (pick(rng, 0, 3)) {
      case 0: ch = static_cast<char>(pick(rng, 0, 255)); break;
      case 1: ch = static_cast<char>(pick(rng, 0x80, 0xFE)); break;  // GBK and UTF-8 lead and trail bytes
      default: ch = static_cast<char>(pick(rng, 0x20, 0x7E)); break;
    }
  }
  return out;
}

std::string randomFieldText(Rng& rng) {
  static const std::array<const char*, 12> nasty = {
      "",       "0",       "-1", "1", "99999999999999999999", "2147483648", "青云子", "' OR 1=1 --", "../../etc/passwd",
      "%s%n%x", "\\u0000", "男"};
  switch (pick(rng, 0, 4)) {
    case 0: return nasty[pick(rng, 0, nasty.size() - 1)];
    case 1: return std::to_string(static_cast<long long>(pick(rng, 0, 200000)) - 1000);
    case 2: return randomBytes(rng, pick(rng, 0, 40));
    case 3: return std::string(pick(rng, 0, chance(rng, 10) ? 20000 : 200), 'a');
    default: return randomBytes(rng, pick(rng, 0, 8));
  }
}

std::string FuzzReport::summary() const {
  std::string text =
      "game: " + std::to_string(gameFrames) + " packs on " + std::to_string(gameConnections) +
      " connections; web: " + std::to_string(webRequests) + " requests on " + std::to_string(webConnections) +
      " connections; signed in: " + std::to_string(playerRequests) + " requests, " + std::to_string(playerAnswers) +
      " answers; probes: " + std::to_string(probes - failedProbes) + " of " + std::to_string(probes) + " served";
  if (zoneRssKb >= 0)
    text += "; zone memory " + std::to_string(zoneRssKb) + " kB, peak " + std::to_string(zonePeakKb) + " kB";
  if (!firstFailure.empty()) text += "; first failure: " + firstFailure;
  return text;
}

FuzzReport runFuzz(const FuzzOptions& options, const Clock& clock) {
  FuzzReport report;
  Rng rng(options.seed);
  WireCodec codec(clock, options.datePicture);
  auto probe = [&] {
    for (int port : {options.gamePort, options.httpPort}) {
      if (port == 0) continue;
      ++report.probes;
      std::string failure = port == options.gamePort ? probeGame(options, codec) : probeWeb(options);
      if (failure.empty()) continue;
      ++report.failedProbes;
      if (report.firstFailure.empty()) report.firstFailure = failure;
    }
    if (options.progress) options.progress(report.summary());
  };
  PlayerSessions players = options.gamePort != 0 ? signInPlayers(options, codec, report) : PlayerSessions();
  auto start = std::chrono::steady_clock::now();
  auto end = start + options.duration;
  auto nextProbe = start;
  for (;;) {
    auto now = std::chrono::steady_clock::now();
    if (now >= nextProbe || now >= end) {
      probe();
      nextProbe = std::chrono::steady_clock::now() + options.probeEvery;
      if (now >= end) break;
    }
    bool game = options.gamePort != 0 && (options.httpPort == 0 || chance(rng, 50));
    if (game && !players.list.empty() && chance(rng, 40)) {
      fuzzSignedIn(players, codec, rng, report);
    } else if (game) {
      fuzzGameConnection(options, codec, rng, report);
    } else if (options.httpPort != 0) {
      fuzzWebConnection(options, rng, report);
    } else {
      break;
    }
  }
  if (options.zonePid > 0) std::tie(report.zoneRssKb, report.zonePeakKb) = processMemory(options.zonePid);
  return report;
}

}  // namespace qinglan::fuzz
