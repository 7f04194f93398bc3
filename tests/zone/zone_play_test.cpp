// Model-based play against a real zone: seeded runs of every request, honest
// and hostile, by several players at once, with the rules checked after each
// step (play_model.h). The usual run takes a few fixed seeds; a longer one:
//   QINGLAN_PLAY_SEED=7 QINGLAN_PLAY_STEPS=5000 build-dev/tests/qinglan_zone_tests --gtest_filter='ZonePlay.*'
// and QINGLAN_PLAY_SECONDS=600 runs seed after seed (from QINGLAN_PLAY_SEED,
// or 1) for that long; each seed replays alone.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "play_model.h"
#include "protocol/request_table.h"

namespace qinglan::test {
namespace {

std::optional<long long> fromEnvironment(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return std::nullopt;
  return std::strtoll(text, nullptr, 10);
}

PlayReport playOnce(PlayOptions options) {
  ZoneHarness zone;
  return runPlay(zone, options);
}

// The shapes that found faults are on; =0 turns one off by hand.
PlayOptions withShapes() {
  PlayOptions options;
  options.proposalWhileBoxOpen = fromEnvironment("QINGLAN_PLAY_PROPOSAL_WHILE_BOX_OPEN").value_or(1) != 0;
  options.renameWithPartner = fromEnvironment("QINGLAN_PLAY_RENAME_WITH_PARTNER").value_or(1) != 0;
  return options;
}

TEST(ZonePlay, SeededRunsKeepTheRules) {
  PlayOptions options = withShapes();
  options.steps = static_cast<int>(fromEnvironment("QINGLAN_PLAY_STEPS").value_or(300));
  const auto seed = fromEnvironment("QINGLAN_PLAY_SEED");
  const auto seconds = fromEnvironment("QINGLAN_PLAY_SECONDS");
  if (!seconds) {
    // One seed by hand, else the fixed ones.
    const std::vector<std::uint32_t> seeds =
        seed ? std::vector<std::uint32_t>{static_cast<std::uint32_t>(*seed)} : std::vector<std::uint32_t>{11, 1};
    std::map<std::string, int> reached;
    for (std::uint32_t s : seeds) {
      options.seed = s;
      PlayReport report = playOnce(options);
      EXPECT_TRUE(report.ok()) << report.summary();
      if (seed) std::cout << report.summary() << "\n";
      for (const auto& [what, times] : report.reached) reached[what] += times;
    }
    // The fixed seeds get as far as the rules they are meant to hold.
    if (!seed) {
      for (const char* what : {"trade settled", "partners bound", "changed by 物品_购买", "changed by #轮"})
        EXPECT_GT(reached[what], 0) << what;
    }
    return;
  }
  // The wall clock only decides how many seeds run; each run is its seed's.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(*seconds);
  for (auto s = static_cast<std::uint32_t>(seed.value_or(1)); std::chrono::steady_clock::now() < end; ++s) {
    options.seed = s;
    PlayReport report = playOnce(options);
    ASSERT_TRUE(report.ok()) << report.summary();
  }
}

// Every request the zone takes is sent in every run, and the same seed gives
// the same run.
TEST(ZonePlay, ARunSendsEveryRequestAndReplaysFromItsSeed) {
  PlayOptions options;
  options.seed = 5;
  options.steps = static_cast<int>(requestTypes().size()) + 30;
  PlayReport first = playOnce(options);
  ASSERT_TRUE(first.ok()) << first.summary();
  for (const RequestType& t : requestTypes())
    EXPECT_TRUE(first.sent.contains(std::string(t.name))) << t.name << " was never sent";
  PlayReport again = playOnce(options);
  EXPECT_EQ(again.sent, first.sent);
  EXPECT_EQ(again.lastSteps, first.lastSteps);
}

}  // namespace
}  // namespace qinglan::test
