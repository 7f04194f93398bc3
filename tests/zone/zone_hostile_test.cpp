// Nothing a client sends hurts the zone or another player: framing errors
// and oversize packs close that connection, garbage is ignored, a client
// that stops reading is let go.

#include <gtest/gtest.h>

#include <cstdint>

#include "protocol/pack_framer.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using K = MessageKind;

std::string header(std::uint32_t flag, std::uint32_t length) {
  std::uint32_t word = (flag << 22) | (length & 0x3FFFFF);
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((word >> (8 * i)) & 0xFF));
  return out;
}

// The bystander still gets answers and ticks.
void expectUnharmed(ZoneHarness& zone, ZoneClient& bystander) {
  bystander.send("基础三属性");
  EXPECT_TRUE(bystander.waitFor(K::BaseAttributes));
  zone.zone().tickNow();
  EXPECT_TRUE(bystander.waitFor(K::Idle));
}

TEST(ZoneHostile, FramingErrorsCloseOnlyThatConnection) {
  ZoneHarness zone;
  auto bystander = zone.player("alice", "青云子", 1);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"wrong flag", header(1022, 10) + std::string(10, 'x')},
      {"empty pack", header(1023, 0)},
      {"4 MB pack", header(1023, 4 * 1024 * 1024 - 1)},
      {"HTTP instead of packs", "GET / HTTP/1.1\r\nHost: x\r\n\r\n"},
  };
  for (const Case& c : cases) {
    auto hostile = zone.connect();
    ASSERT_TRUE(hostile->sendRaw(c.bytes)) << c.what;
    EXPECT_TRUE(hostile->closedByPeer()) << c.what;
    expectUnharmed(zone, *bystander);
  }
}

TEST(ZoneHostile, GarbageIsIgnoredAndTheConnectionStays) {
  ZoneHarness zone;
  auto bystander = zone.player("alice", "青云子", 1);
  auto hostile = zone.connect();
  std::string deep = "{\"类型\":\"基础三属性\",\"数据\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
  const std::string bodies[] = {
      std::string(300, '\x7f'),                       // not enciphered at all
      "not json",                                     // enciphered, not JSON
      "[1,2,3]",                                      // JSON, not an object
      "{\"类型\":\"登录 \",\"数据\":{}}",             // unknown type
      "{\"类型\":\"基础三属性\",\"数据\":\"text\"}",  // 数据 not an object
      deep,                                           // nested far too deep
      std::string(60000, '{'),                        // just under the pack limit
  };
  for (std::size_t i = 0; i < std::size(bodies); ++i) {
    bool raw = i == 0;
    ASSERT_TRUE(raw ? hostile->sendPack(bodies[i]) : hostile->sendJson(bodies[i])) << i;
  }
  // A message enciphered with yesterday's key is noise too.
  ZoneTestClock yesterday({2024, 3, 14, 23, 59, 59});
  ZoneClient stale(yesterday);
  stale.credentials = bystander->credentials;
  ASSERT_TRUE(stale.connect(zone.gamePort()));
  stale.send("基础三属性");

  EXPECT_TRUE(hostile->collect(std::chrono::milliseconds(200)).empty());
  EXPECT_FALSE(hostile->closedByPeer(std::chrono::milliseconds(10)));
  EXPECT_EQ(hostile->registerAccount("mallory", "pw", testMachineCode(7)), "注册成功，请牢记您的账号和密码。");
  expectUnharmed(zone, *bystander);
}

TEST(ZoneHostile, AClientThatStopsReadingIsLetGo) {
  ZoneHarness zone(false);
  zone.limits.maxPendingOutput = 64 * 1024;
  zone.start();
  auto bystander = zone.player("alice", "青云子", 1);
  auto sleeper = zone.player("bob", "白鹤", 2);
  // Each bag answer is several kilobytes; the sleeper asks on and never
  // reads, until the zone lets it go and its sends fail.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool closed = false;
  while (!closed && std::chrono::steady_clock::now() < deadline) closed = !sleeper->send("灵石_背包");
  EXPECT_TRUE(closed);
  expectUnharmed(zone, *bystander);
  zone.stop();
  EXPECT_NE(zone.logText().find("closed: does not read its messages"), std::string::npos) << zone.logText();
}

}  // namespace
}  // namespace qinglan::test
