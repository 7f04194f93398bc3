// The bookkeeping behind the zone's limits, on a clock the test moves:
// growing delays, the connection gate, the sign-in queue, the log's repeat
// limit, addresses and the --limit option.

#include <gtest/gtest.h>

#include <sstream>

#include "zone/connection/connection_gate.h"
#include "zone/connection/failure_delays.h"
#include "zone/connection/peer_address.h"
#include "zone/connection/zone_log.h"
#include "zone/connection/zone_options.h"
#include "zone/server/sign_in_queue.h"

namespace qinglan::zone {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using TimePoint = std::chrono::steady_clock::time_point;

const TimePoint kStart{std::chrono::hours(1000)};

TEST(FailureDelayPolicy, FreeFailuresThenDoublingUpToTheCeiling) {
  FailureDelayPolicy p{2, milliseconds(100), milliseconds(500), seconds(60)};
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 100}, {4, 200}, {5, 400}, {6, 500}, {60, 500}};
  for (auto [failures, ms] : cases) EXPECT_EQ(p.delayAfter(failures), milliseconds(ms)) << failures;
}

TEST(FailureDelays, WaitGrowsWithFailuresAndFadesAfterAQuietSpell) {
  FailureDelays delays({1, milliseconds(100), milliseconds(1000), seconds(60)});
  EXPECT_EQ(delays.failed("a", kStart), milliseconds(0));  // the free one
  EXPECT_EQ(delays.failed("a", kStart), milliseconds(100));
  EXPECT_EQ(delays.wait("a", kStart + milliseconds(40)), milliseconds(60));
  EXPECT_EQ(delays.wait("a", kStart + milliseconds(100)), milliseconds(0));
  EXPECT_EQ(delays.wait("b", kStart), milliseconds(0));  // keys are apart
  EXPECT_EQ(delays.failed("a", kStart + milliseconds(100)), milliseconds(200));

  // A minute of quiet forgets; so does forget().
  EXPECT_EQ(delays.failed("a", kStart + seconds(61)), milliseconds(0));
  delays.failed("a", kStart + seconds(61));
  delays.forget("a");
  EXPECT_EQ(delays.wait("a", kStart + seconds(61)), milliseconds(0));
}

TEST(FailureDelays, KeepsAtMostSoManyKeys) {
  FailureDelays delays({0, milliseconds(1000), milliseconds(1000), seconds(60)}, 3);
  for (int i = 0; i < 10; ++i) delays.failed("k" + std::to_string(i), kStart + milliseconds(i));
  // The newest keys are still held back, the oldest made room.
  EXPECT_GT(delays.wait("k9", kStart + milliseconds(10)), milliseconds(0));
  EXPECT_EQ(delays.wait("k0", kStart + milliseconds(10)), milliseconds(0));
}

TEST(ConnectionGate, AFullAddressOrZoneMakesRoomFromItsOldestIdleConnection) {
  ConnectionGate gate(5, 3);
  for (std::uint64_t id = 1; id <= 3; ++id) EXPECT_TRUE(gate.admit(id, "a").admitted);
  // The fourth from "a" pushes out the oldest waiting one of "a".
  auto fourth = gate.admit(4, "a");
  EXPECT_TRUE(fourth.admitted);
  EXPECT_EQ(fourth.evicted, 1u);
  EXPECT_EQ(gate.countFor("a"), 3u);

  // Connections that took part stay; with none waiting the newcomer is refused.
  for (std::uint64_t id : {2, 3, 4}) gate.setWaiting(id, false);
  EXPECT_FALSE(gate.admit(5, "a").admitted);
  EXPECT_EQ(gate.countFor("a"), 3u);

  // The zone is full: any address's oldest waiting one makes room.
  EXPECT_TRUE(gate.admit(6, "b").admitted);
  EXPECT_TRUE(gate.admit(7, "c").admitted);
  auto eighth = gate.admit(8, "d");
  EXPECT_TRUE(eighth.admitted);
  EXPECT_EQ(eighth.evicted, 6u);
  EXPECT_EQ(gate.size(), 5u);

  gate.remove(7);
  gate.remove(7);  // twice is harmless
  EXPECT_EQ(gate.size(), 4u);
  EXPECT_TRUE(gate.admit(9, "e").admitted);
  gate.setWaiting(2, true);  // kept alive and idle again
  auto tenth = gate.admit(10, "f");
  EXPECT_EQ(tenth.evicted, 2u);
}

AuthJob login(ConnectionId id, const std::string& account) {
  return AuthJob{AuthJob::Kind::Login, id, account, account, "pw", {}, "hash", 1, {}};
}

TEST(SignInQueue, AddressesTakeTurnsAndEachMayQueueOnlyAFew) {
  SignInQueue q(2, 10, {100, milliseconds(1000), milliseconds(1000), seconds(60)});
  // "flood" queues first, "calm" after it.
  EXPECT_EQ(q.add(login(1, "x1"), "flood"), SignInQueue::Admit::Queued);
  EXPECT_EQ(q.add(login(2, "x2"), "flood"), SignInQueue::Admit::Queued);
  EXPECT_EQ(q.add(login(3, "x3"), "flood"), SignInQueue::Admit::AddressFull);
  EXPECT_EQ(q.add(login(4, "alice"), "calm"), SignInQueue::Admit::Queued);
  EXPECT_EQ(q.take(kStart)->connection, 1u);
  EXPECT_EQ(q.take(kStart)->connection, 4u);  // calm's turn, before flood's second
  EXPECT_EQ(q.take(kStart)->connection, 2u);
  EXPECT_FALSE(q.take(kStart));
  // Running checks still count for their address until they finish.
  EXPECT_EQ(q.add(login(5, "x5"), "flood"), SignInQueue::Admit::AddressFull);
  q.finished(login(1, "x1"), SignInQueue::Verdict::Accepted, kStart);
  EXPECT_EQ(q.add(login(5, "x5"), "flood"), SignInQueue::Admit::Queued);
}

TEST(SignInQueue, AClosedConnectionsCheckIsDropped) {
  SignInQueue q(4, 4, {100, milliseconds(1000), milliseconds(1000), seconds(60)});
  for (ConnectionId id = 1; id <= 3; ++id) q.add(login(id, "a" + std::to_string(id)), "flood");
  q.dropConnection(1);
  q.dropConnection(3);
  q.dropConnection(9);  // never queued
  EXPECT_EQ(q.waiting(), 1u);
  EXPECT_EQ(q.take(kStart)->connection, 2u);
  EXPECT_FALSE(q.take(kStart));
}

TEST(SignInQueue, WrongPasswordsSlowTheAddressAndStrangersButNotTheOwnersAddress) {
  SignInQueue q(4, 1, {1, milliseconds(1000), milliseconds(8000), seconds(600)});
  // Alice signs in from home once.
  q.add(login(1, "alice"), "home");
  q.finished(*q.take(kStart), SignInQueue::Verdict::Accepted, kStart);

  // Someone elsewhere guesses twice; the second failure costs a second.
  ConnectionId id = 10;
  for (int i = 0; i < 2; ++i) {
    q.add(login(++id, "alice"), "elsewhere");
    q.finished(*q.take(kStart), SignInQueue::Verdict::WrongPassword, kStart);
  }
  q.add(login(++id, "alice"), "elsewhere");
  // One stranger at a time per account: a second one from a third place waits its turn outside.
  EXPECT_EQ(q.add(login(++id, "alice"), "third"), SignInQueue::Admit::AccountFull);
  EXPECT_FALSE(q.take(kStart + milliseconds(999)));
  EXPECT_EQ(q.nextAllowed(kStart), kStart + milliseconds(1000));

  // Alice at home is neither held back nor counted against the account.
  EXPECT_EQ(q.add(login(50, "alice"), "home"), SignInQueue::Admit::Queued);
  EXPECT_EQ(q.take(kStart)->connection, 50u);

  EXPECT_EQ(q.take(kStart + milliseconds(1000))->connection, 13u);
  q.finished(login(13, "alice"), SignInQueue::Verdict::WrongPassword, kStart + milliseconds(1000));
  // The next wait has doubled, never a refusal.
  q.add(login(++id, "alice"), "elsewhere");
  EXPECT_EQ(q.nextAllowed(kStart + milliseconds(1000)), kStart + milliseconds(3000));
  EXPECT_TRUE(q.take(kStart + milliseconds(3000)));
}

TEST(ZoneLog, RepeatedLinesAreCappedPerKeyAndCounted) {
  std::ostringstream out;
  TimePoint now = kStart;
  ZoneLog log(out, RepeatLimit{seconds(10), 2}, [&] { return now; });
  for (int i = 0; i < 5; ++i) log.repeated("conn 10.0.0.9", "connection " + std::to_string(i));
  log.repeated("conn 10.0.0.8", "other address");
  log.line("plain lines are never capped");
  for (int i = 0; i < 3; ++i) log.once("refused 10.0.0.9", "refused " + std::to_string(i));
  now += seconds(10);
  log.repeated("conn 10.0.0.9", "connection 5");
  log.once("refused 10.0.0.9", "refused 3");
  EXPECT_EQ(out.str(),
            "qinglan-zone: connection 0\n"
            "qinglan-zone: connection 1\n"
            "qinglan-zone: other address\n"
            "qinglan-zone: plain lines are never capped\n"
            "qinglan-zone: refused 0\n"
            "qinglan-zone: connection 5 (3 more like it left out before)\n"
            "qinglan-zone: refused 3 (2 more like it left out before)\n");
}

TEST(PeerAddress, LimitsCountIpv4AddressesAndIpv6Prefixes) {
  struct Case {
    const char* ip;
    const char* group;
  };
  const Case cases[] = {{"192.168.1.7", "192.168.1.7"},
                        {"::ffff:192.168.1.7", "192.168.1.7"},
                        {"2001:db8:0:1:aaaa::1", "2001:db8:0:1::/64"},
                        {"2001:db8:0:1:bbbb::2", "2001:db8:0:1::/64"},
                        {"::1", "0:0:0:0::/64"},
                        {"not an address", "not an address"}};
  for (const Case& c : cases) EXPECT_EQ(addressGroup(c.ip), c.group) << c.ip;
  EXPECT_TRUE(sameHost("127.0.0.1", "::ffff:127.0.0.1"));
  EXPECT_TRUE(sameHost("127.0.0.1", "::1"));
  EXPECT_FALSE(sameHost("127.0.0.1", "127.0.0.2"));
  EXPECT_TRUE(sameHost("2001:db8:0:1::5", "2001:db8:0:1::6"));
  EXPECT_FALSE(sameHost("192.168.1.7", "192.168.1.8"));
  EXPECT_FALSE(sameHost("", ""));
}

TEST(ZoneLimitsOption, SetsEachLimitByNameAndRefusesNonsense) {
  auto options = parseZoneOptions({"--limit", "game-per-address=8", "--limit", "web-head-timeout-ms=2500", "--limit",
                                   "chat-max-delay-ms=9000", "--limit", "log-burst=1"});
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(options->limits.maxConnectionsPerAddress, 8u);
  EXPECT_EQ(options->limits.webHeadTimeout, milliseconds(2500));
  EXPECT_EQ(options->limits.chatFailures.maxDelay, milliseconds(9000));
  EXPECT_EQ(options->limits.logBurst, 1u);

  for (const char* wrong : {"game-per-address", "game-per-address=", "game-per-address=0", "game-per-address=-3",
                            "game-per-address=8x", "no-such-limit=1", "web-workers=100000"})
    EXPECT_FALSE(parseZoneOptions({"--limit", wrong})) << wrong;

  // Every limit the usage lists can be set back to the value it shows.
  for (const LimitInfo& info : describeLimits(ZoneLimits{})) {
    ZoneLimits limits;
    EXPECT_FALSE(setLimit(limits, info.name + "=" + info.value)) << info.name;
    EXPECT_NE(zoneUsage().find(info.name), std::string::npos) << info.name;
  }
}

}  // namespace
}  // namespace qinglan::zone
