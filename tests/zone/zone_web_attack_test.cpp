// Cheap attacks on the web port, each followed by an honest request that
// must still be served: clients that drip their headers, idle sockets, a
// huge request line, oversize heads and bodies, and guessing at the chat
// room's digest. 127.0.0.2 and up stand for other machines.

#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>

#include <fstream>
#include <future>
#include <map>

#include "protocol/wire_codec.h"
#include "zone_fuzz/raw_socket.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using fuzz::RawSocket;
using std::chrono::milliseconds;

int pageStatus(int port, const std::string& path, int timeoutSeconds = 3) {
  httplib::Client http("127.0.0.1", port);
  http.set_connection_timeout(timeoutSeconds);
  http.set_read_timeout(timeoutSeconds);
  auto res = http.Get(path);
  return res ? res->status : 0;
}

// The status of one request sent whole on a fresh connection from `from`.
int statusOf(int port, const std::string& request, const std::string& from = "127.0.0.1") {
  RawSocket socket;
  if (!socket.connect("127.0.0.1", port, from)) return -1;
  auto reply = fuzz::httpExchange(socket, request, milliseconds(3000));
  return reply ? reply->status : 0;
}

// Peak resident memory of this process in kB (VmHWM), after lowering it to
// the present when `reset` and the kernel allows it.
long peakMemoryKb(bool reset) {
  if (reset) std::ofstream("/proc/self/clear_refs") << "5";
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = -1;
  while (status >> key)
    if (key == "VmHWM:") status >> kb;
  return kb;
}

TEST(ZoneWebAttacks, ClientsDrippingHeadersStallNoPageAndAreLetGo) {
  ZoneHarness zone(false);
  zone.limits.webHeadTimeout = milliseconds(1500);
  zone.start();
  std::vector<RawSocket> drippers(32);
  for (RawSocket& d : drippers) {
    ASSERT_TRUE(d.connect("127.0.0.1", zone.httpPort()));
    ASSERT_TRUE(d.sendAll("GET /index/api/gg HTTP/1.1\r\n"));
  }
  auto page = std::async(std::launch::async, [&] { return pageStatus(zone.httpPort(), "/index/huodong"); });

  // A header line from each, then up to 200 ms waiting for the zone to hang
  // up on one, until it has cut them all.
  std::size_t cut = 0;
  for (auto deadline = fuzz::after(milliseconds(6000)); cut < drippers.size() && fuzz::after({}) < deadline;) {
    std::vector<pollfd> open;
    for (RawSocket& d : drippers)
      if (d.isOpen() && d.sendAll("X-Slow: 1\r\n")) open.push_back({d.fd(), POLLIN, 0});
    ::poll(open.data(), open.size(), 200);
    for (RawSocket& d : drippers) {
      if (d.isOpen() && d.closedByPeer(milliseconds(0))) {
        d.close();
        ++cut;
      }
    }
  }
  EXPECT_EQ(page.get(), 200);
  EXPECT_EQ(cut, drippers.size());
}

TEST(ZoneWebAttacks, IdleConnectionsGiveWayToAPage) {
  ZoneHarness zone(false);
  zone.limits.webConnections = 8;
  zone.limits.webConnectionsPerAddress = 4;
  zone.start();
  std::vector<RawSocket> idle(12);
  for (std::size_t i = 0; i < idle.size(); ++i)
    idle[i].connect("127.0.0.1", zone.httpPort(), i % 2 == 0 ? "127.0.0.1" : "127.0.0.2");
  EXPECT_EQ(pageStatus(zone.httpPort(), "/index/api/gg"), 200);
}

TEST(ZoneWebAttacks, AHugeRequestLineIsRefusedBeforeItCostsMemory) {
  ZoneHarness zone;
  long before = peakMemoryKb(true);
  RawSocket huge;
  ASSERT_TRUE(huge.connect("127.0.0.1", zone.httpPort()));
  const std::string chunk(64 * 1024, 'a');
  bool sending = huge.sendAll("GET /");
  for (std::size_t sent = 0; sending && sent < 96u * 1024 * 1024; sent += chunk.size()) sending = huge.sendAll(chunk);
  EXPECT_FALSE(sending);  // the zone hung up long before the end
  huge.close();
  long growthKb = peakMemoryKb(false) - before;
  EXPECT_LT(growthKb, 40 * 1024);
  EXPECT_EQ(pageStatus(zone.httpPort(), "/index/api/gg"), 200);
}

TEST(ZoneWebAttacks, ClientDownloadsThatNeverReadShareOneCopyAndAreCappedPerAddress) {
  ZoneHarness zone(false);
  zone.limits.webConnectionsPerAddress = 64;
  zone.start();
  std::string program(6 * 1024 * 1024, '\0');
  for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>(i * 131 % 251);
  std::ofstream(*zone.options.clientPath, std::ios::binary) << program;
  const std::string request = "GET /index/api/kehuduan HTTP/1.1\r\nHost: zone\r\n\r\n";

  long before = peakMemoryKb(true);
  std::vector<RawSocket> stuck(16);
  for (RawSocket& s : stuck) {
    ASSERT_TRUE(s.connect("127.0.0.1", zone.httpPort()));
    ASSERT_TRUE(s.sendAll(request));
  }
  // Each answer's first line, without reading the programs that follow.
  std::map<std::string, int> statuses;
  for (RawSocket& s : stuck) {
    std::string line;
    const auto deadline = fuzz::after(milliseconds(5000));
    while (line.find("\r\n") == std::string::npos && s.receiveSome(line, deadline) == RawSocket::Got::Data &&
           line.size() < 12) {
    }
    ++statuses[line.substr(0, 12)];
  }
  EXPECT_EQ(statuses["HTTP/1.1 200"], 4);  // a few at a time per address
  EXPECT_EQ(statuses["HTTP/1.1 503"], 12);
  // Every download read its own 6 MB copy and held it until the write gave up.
  EXPECT_LT(peakMemoryKb(false) - before, 24 * 1024);

  // Another machine gets the whole program meanwhile.
  RawSocket honest;
  ASSERT_TRUE(honest.connect("127.0.0.1", zone.httpPort(), "127.0.0.2"));
  auto reply = fuzz::httpExchange(honest, request, milliseconds(5000));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_TRUE(reply->body == program);
}

TEST(ZoneWebAttacks, OversizeOrUnreadableRequestsAreRefusedAtOnce) {
  ZoneHarness zone;
  std::string manyHeaders = "GET /index/api/gg HTTP/1.1\r\n";
  for (int i = 0; i < 300; ++i) manyHeaders += "X-Pad-" + std::to_string(i) + ": " + std::string(90, 'b') + "\r\n";
  struct Case {
    const char* what;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"request line past the limit", "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n", 414},
      {"request line past the limit, no end in sight", "GET /" + std::string(20000, 'a'), 414},
      {"header block past the limit", manyHeaders + "\r\n", 431},
      {"body past the limit", "POST /chat/api/post HTTP/1.1\r\nContent-Length: 20000\r\n\r\n", 413},
      {"body without a length", "POST /chat/api/post HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 411},
      {"two lengths", "POST /chat/api/post HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400},
      {"an honest page, for contrast", fuzz::httpGet("/index/api/gg"), 200},
  };
  for (const Case& c : cases) EXPECT_EQ(statusOf(zone.httpPort(), c.request), c.status) << c.what;
}

TEST(ZoneWebAttacks, ChatDigestGuessesAreSlowAndOnlyTheSignInMachineMayTry) {
  ZoneHarness zone(false);
  zone.limits.chatFailures = {3, milliseconds(200), milliseconds(1000), std::chrono::seconds(900)};
  zone.start();
  auto alice = zone.player("alice", "青云子", 1);
  const std::string right = md5Hex("pw-alice" + zone.options.chatSalt);
  auto state = [](const std::string& digest) { return "/chat/api/state?user=alice&pass=" + digest; };

  // From another machine even the right digest does not get in.
  EXPECT_EQ(statusOf(zone.httpPort(), fuzz::httpGet(state(right)), "127.0.0.3"), 403);

  // Guesses from alice's own machine on eight kept-alive connections, each
  // sent as soon as the last one is answered, for two seconds.
  struct Guesser {
    RawSocket socket;
    std::string in;
    bool asking = false;
  };
  std::vector<Guesser> guessers(8);
  std::size_t answers = 0;
  int n = 0;
  auto start = std::chrono::steady_clock::now();
  auto end = start + milliseconds(2000);
  while (std::chrono::steady_clock::now() < end) {
    std::vector<pollfd> fds;
    for (Guesser& g : guessers) {
      if (!g.socket.isOpen()) {
        g = Guesser{};
        ASSERT_TRUE(g.socket.connect("127.0.0.1", zone.httpPort()));
      }
      if (!g.asking) g.asking = g.socket.sendAll(fuzz::httpGet(state(md5Hex(std::to_string(n++))), true));
      fds.push_back({g.socket.fd(), POLLIN, 0});
    }
    ::poll(fds.data(), fds.size(), 50);
    for (Guesser& g : guessers) {
      if (g.socket.receiveSome(g.in, fuzz::after({})) == RawSocket::Got::Closed) g.socket.close();
      while (auto reply = fuzz::takeHttpReply(g.in)) {
        EXPECT_NE(reply->status, 200);
        ++answers;
        g.asking = false;
      }
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(answers, 0u);
  EXPECT_LT(static_cast<double>(answers) / seconds, 50.0) << answers << " answers in " << seconds << " s";
  guessers.clear();

  // Alice's own page gets in again once the guessing stops.
  int status = 0;
  for (auto deadline = fuzz::after(milliseconds(5000)); status != 200 && fuzz::after({}) < deadline;)
    status = statusOf(zone.httpPort(), fuzz::httpGet(state(right)));
  EXPECT_EQ(status, 200);
}

}  // namespace
}  // namespace qinglan::test
