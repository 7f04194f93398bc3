// Cheap attacks on the game port from outside, each followed by an honest
// player who must still be served: idle sockets, stalled packs, abandoned
// and wrong sign-ins, a client stuck reconnecting. 127.0.0.2 and up stand
// for other machines; the limits are shrunk so each case takes a moment.

#include <gtest/gtest.h>

#include "core/request_envelope.h"
#include "core/response_dispatcher.h"
#include "protocol/pack_framer.h"
#include "zone_fuzz/raw_socket.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using K = MessageKind;
using fuzz::RawSocket;
using std::chrono::milliseconds;

std::string loginPack(ZoneHarness& zone, const std::string& account, const std::string& password) {
  WireCodec codec(zone.clock);
  return framePack(codec.encryptBody(buildRequest("登录", {account, password}, {testMachineCode(1)})));
}

// A game client on a socket of its own address, for strangers.
class Stranger {
 public:
  Stranger(ZoneHarness& zone, const std::string& from) : zone_(zone), codec_(zone.clock) {
    EXPECT_TRUE(socket_.connect("127.0.0.1", zone.gamePort(), from)) << from;
  }
  void signIn(const std::string& account, const std::string& password) {
    EXPECT_TRUE(socket_.sendAll(loginPack(zone_, account, password)));
  }
  // The text of the next 登录 answer within the wait.
  std::optional<std::string> loginAnswer(milliseconds wait) {
    auto deadline = fuzz::after(wait);
    for (;;) {
      while (!bodies_.empty()) {
        auto m = decodeMessage(codec_, bodies_.front());
        bodies_.erase(bodies_.begin());
        if (m && m->kind == K::Login) return m->data;
      }
      std::string in;
      if (socket_.receiveSome(in, deadline) != RawSocket::Got::Data) return std::nullopt;
      framer_.feed(in, bodies_);
    }
  }

 private:
  ZoneHarness& zone_;
  WireCodec codec_;
  RawSocket socket_;
  PackFramer framer_;
  std::vector<std::string> bodies_;
};

std::size_t countLines(const std::string& log, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++n;
  return n;
}

TEST(ZoneAttacks, IdleConnectionsDoNotKeepAPlayerOut) {
  // A pack that does not decipher is no more than silence.
  const std::string undecipherable = framePack("\x01\x02\x03");
  struct Case {
    const char* what;
    std::vector<std::string> attackers;
    std::string sends;
  };
  const Case cases[] = {
      {"from other machines", {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}, ""},
      {"from the player's own address", {"127.0.0.1"}, ""},
      {"from the player's own address, each with a pack that does not decipher", {"127.0.0.1"}, undecipherable},
  };
  for (const Case& c : cases) {
    ZoneHarness zone(false);
    zone.limits.maxConnections = 48;
    zone.limits.maxConnectionsPerAddress = 16;
    zone.start();
    zone.player("alice", "青云子", 1)->close();

    // Two and a half times what the zone takes, holding on and sending
    // nothing, or nothing the zone can read.
    std::vector<RawSocket> idle(120);
    for (std::size_t i = 0; i < idle.size(); ++i) {
      idle[i].connect("127.0.0.1", zone.gamePort(), c.attackers[i % c.attackers.size()]);
      if (!c.sends.empty()) idle[i].sendAll(c.sends);
    }
    if (!c.sends.empty()) {
      // A player elsewhere is answered once the zone has read what came before.
      ZoneClient barrier(zone.clock);
      ASSERT_TRUE(barrier.connect(zone.gamePort()));
      EXPECT_TRUE(barrier.waitFor(K::Connect, milliseconds(3000)));
    }

    ZoneClient honest(zone.clock);
    ASSERT_TRUE(honest.connect(zone.gamePort())) << c.what;
    EXPECT_TRUE(honest.waitFor(K::Connect, milliseconds(3000))) << c.what;
    ASSERT_TRUE(honest.sendAs({"alice", "pw-alice"}, "登录", {testMachineCode(1)}));
    auto answer = honest.waitFor(K::Login, milliseconds(3000));
    EXPECT_TRUE(answer && answer->data == "登陆成功") << c.what;
  }
}

TEST(ZoneAttacks, APackMustArriveWholeSoonButAQuietLoginWindowMayWait) {
  ZoneHarness zone(false);
  zone.limits.packTimeout = milliseconds(300);
  zone.start();
  std::string pack = loginPack(zone, "alice", "pw-alice");

  RawSocket stalled;
  ASSERT_TRUE(stalled.connect("127.0.0.1", zone.gamePort()));
  ASSERT_TRUE(stalled.sendAll(pack.substr(0, 3)));
  EXPECT_TRUE(stalled.closedByPeer(milliseconds(3000)));

  // One byte every 100 ms: each arrives well within the time-out, the pack never does.
  RawSocket dripping;
  ASSERT_TRUE(dripping.connect("127.0.0.1", zone.gamePort()));
  bool cut = false;
  for (std::size_t i = 0; i < pack.size() && !cut; ++i)
    cut = !dripping.sendAll(pack.substr(i, 1)) || dripping.closedByPeer(milliseconds(100));
  EXPECT_TRUE(cut);

  // A player at the login window sends nothing for a while, and may.
  auto quiet = zone.connect();
  EXPECT_FALSE(quiet->closedByPeer(milliseconds(1000)));
  EXPECT_EQ(quiet->registerAccount("alice", "pw-alice", testMachineCode(1)), "注册成功，请牢记您的账号和密码。");
}

TEST(ZoneAttacks, AbandonedSignInsDoNotDelayAnHonestOne) {
  ZoneHarness zone(false);
  zone.limits.kdfIterations = 100000;  // a check costs tens of milliseconds, as in earnest
  zone.start();
  zone.player("alice", "青云子", 1)->close();

  std::string wrong = loginPack(zone, "alice", "a guess");
  for (int i = 0; i < 400; ++i) {
    RawSocket abandoned;
    if (abandoned.connect("127.0.0.1", zone.gamePort(), "127.0.0.2")) abandoned.sendAll(wrong);
  }

  ZoneClient honest(zone.clock);
  ASSERT_TRUE(honest.connect(zone.gamePort()));
  ASSERT_TRUE(honest.sendAs({"alice", "pw-alice"}, "登录", {testMachineCode(1)}));
  auto answer = honest.waitFor(K::Login, milliseconds(3000));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->data, "登陆成功");
}

TEST(ZoneAttacks, WrongPasswordsSlowDownButNeverKeepTheOwnerOut) {
  ZoneHarness zone(false);
  zone.limits.signInFailures = {2, milliseconds(5000), milliseconds(5000), std::chrono::seconds(900)};
  zone.start();
  zone.player("alice", "青云子", 1)->close();
  zone.player("bob", "白鹤", 2)->close();
  const std::string wrong = "账号或密码错误，请重新输入。";

  // Two failures are free; the third makes the next try wait.
  Stranger guesser(zone, "127.0.0.2");
  for (int i = 1; i <= 3; ++i) {
    guesser.signIn("alice", "guess " + std::to_string(i));
    EXPECT_EQ(guesser.loginAnswer(milliseconds(3000)), wrong) << i;
  }
  // Now every try from there, and every try at alice's account from a new
  // place, waits its turn instead of being answered.
  guesser.signIn("alice", "guess 4");
  Stranger sameMachine(zone, "127.0.0.2");
  sameMachine.signIn("bob", "pw-bob");
  Stranger newPlace(zone, "127.0.0.3");
  newPlace.signIn("alice", "pw-alice");

  EXPECT_FALSE(newPlace.loginAnswer(milliseconds(500)));

  // Alice, from where she signed in before, is not held back.
  ZoneClient alice(zone.clock);
  ASSERT_TRUE(alice.connect(zone.gamePort()));
  EXPECT_EQ(alice.signIn("alice", "pw-alice", testMachineCode(1)), "登陆成功");
  EXPECT_FALSE(guesser.loginAnswer(milliseconds(10)));
  EXPECT_FALSE(sameMachine.loginAnswer(milliseconds(10)));
}

TEST(ZoneAttacks, AClientStuckReconnectingWritesAFewLogLines) {
  ZoneHarness zone(false);
  zone.limits.logBurst = 3;
  zone.start();
  for (int i = 0; i < 200; ++i) {
    RawSocket again;
    ASSERT_TRUE(again.connect("127.0.0.1", zone.gamePort(), "127.0.0.2"));
    again.sendAll(std::string("\xff\xff\xff\xff", 4));  // a broken header: the zone hangs up
    ASSERT_TRUE(again.closedByPeer(milliseconds(3000)));
  }
  zone.stop();
  std::string log = zone.logText();
  EXPECT_EQ(countLines(log, " from 127.0.0.2:"), 3u) << log;
  EXPECT_EQ(countLines(log, "closed: bad pack header"), 3u) << log;
}

}  // namespace
}  // namespace qinglan::test
