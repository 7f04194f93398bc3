// A short run of the fuzzing driver (tools/zone_fuzz) against a zone with a
// player in it: the zone answers honest probes throughout, and the player
// is still served afterwards. Longer runs: qinglan-zone-fuzz.

#include <gtest/gtest.h>

#include "zone_fuzz/zone_fuzz.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

TEST(ZoneFuzz, AShortRunLeavesTheZoneServing) {
  ZoneHarness zone;
  auto bystander = zone.player("alice", "青云子", 1);
  fuzz::FuzzOptions options;
  options.gamePort = zone.gamePort();
  options.httpPort = zone.httpPort();
  options.duration = std::chrono::milliseconds(2000);
  options.probeEvery = std::chrono::milliseconds(500);
  options.seed = 19;
  auto report = fuzz::runFuzz(options, zone.clock);
  EXPECT_TRUE(report.ok()) << report.summary();
  EXPECT_GT(report.gameFrames, 100u) << report.summary();
  EXPECT_GT(report.webRequests, 100u) << report.summary();
  // Signed-in players reach the features behind the sign-in check.
  EXPECT_GT(report.playerRequests, 100u) << report.summary();
  EXPECT_GT(report.playerAnswers, 50u) << report.summary();

  bystander->send("基础三属性");
  EXPECT_TRUE(bystander->waitFor(MessageKind::BaseAttributes));
}

}  // namespace
}  // namespace qinglan::test
