// The practice zone's cultivation round against its floor: per player, one
// RC4 of the idle message and one send of it on a loopback TCP connection,
// written here with OpenSSL and the socket calls directly. Ours is the CPU
// time of every zone thread (the process's minus this thread's, which runs
// the clients and the floor) from one round to the next, so the round's
// writes, completions and saves all count. Prints the per-player cost at
// 100, 500, 2000 and 5000 players. With --benchmark_filter, Google
// Benchmarks run instead (sign-ins per second with the real password hash).

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "protocol/pack_framer.h"
#include "protocol/text.h"
#include "support/side_by_side.h"
#include "support/temp_dir.h"
#include "support/zone_client.h"
#include "zone/connection/password_hash.h"
#include "zone/server/zone.h"

namespace {

using namespace qinglan;
using test::ZoneClient;

const DateTime kDay{2024, 3, 15, 10, 0, 0};

// Thousands of sockets on each side of the loopback pass a soft limit of 1024.
void raiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

double processCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Every thread but this one belongs to the zone.
double zoneCpuNs() { return processCpuNs() - bench::threadCpuNs(); }

struct Crowd {
  explicit Crowd(int kdfIterations) {
    zone::ZoneSetup setup;
    setup.options.http = {"127.0.0.1", 0};
    setup.options.game = {"127.0.0.1", 0};
    setup.options.dataDir = dir.path() / "data";
    setup.options.contentDir = QINGLAN_ZONE_CONTENT_DIR;
    setup.clock = &clock;
    setup.random = &random;
    setup.log = &log;
    setup.autoTick = false;
    setup.limits.kdfIterations = kdfIterations;
    setup.limits.maxConnections = 8000;
    // The whole crowd comes from loopback, at once.
    setup.limits.maxConnectionsPerAddress = 8000;
    setup.limits.signInsPerAddress = 8000;
    auto started = zone::Zone::start(std::move(setup));
    if (started) instance = started.take();
  }

  // Connects `count` more players, each step for all of them before the
  // next, and signs them in with a character if asked.
  bool addPlayers(int count, bool withCharacter) {
    const std::size_t first = clients.size();
    for (int i = 0; i < count; ++i) {
      auto c = std::make_unique<ZoneClient>(clock);
      if (!c->connect(instance->gamePort())) return false;
      clients.push_back(std::move(c));
    }
    auto each = [&](auto step) {
      for (std::size_t i = first; i < clients.size(); ++i)
        if (!step(*clients[i], static_cast<int>(i) + 1)) return false;
      return true;
    };
    auto account = [](int n) { return "p" + std::to_string(n); };
    return each([](ZoneClient& c, int) { return c.waitFor(MessageKind::Connect).has_value(); }) &&
           each([&](ZoneClient& c, int n) {
             return c.sendAs({account(n), "pw"}, "注册", {test::testMachineCode(n)});
           }) &&
           each([](ZoneClient& c, int) {
             auto answer = c.waitFor(MessageKind::Register);
             return answer && answer->data.rfind("注册成功", 0) == 0;
           }) &&
           (!withCharacter || (each([&](ZoneClient& c, int n) {
                                 return c.sendAs({account(n), "pw"}, "登录", {test::testMachineCode(n)});
                               }) &&
                               each([&](ZoneClient& c, int n) {
                                 auto answer = c.waitFor(MessageKind::Login);
                                 c.credentials = {account(n), "pw"};
                                 return answer && answer->data == "暂无角色";
                               }) &&
                               each([](ZoneClient& c, int n) {
                                 return c.send("新建角色", {"男", "道友" + std::to_string(n)});
                               }) &&
                               each([](ZoneClient& c, int) {
                                 auto created = c.waitFor(MessageKind::CreateCharacter);
                                 return created && created->data == "角色创建成功";
                               })));
  }

  // One round: the tick, and every player reading its 挂机.
  bool round() {
    instance->tickNow();
    for (auto& c : clients) {
      if (!c->waitFor(MessageKind::Idle)) return false;
      c->forget();
    }
    return true;
  }

  test::TempDir dir;
  test::ZoneTestClock clock{kDay};
  test::ZoneTestRandom random;
  std::ostringstream log;
  std::unique_ptr<zone::Zone> instance;
  std::vector<std::unique_ptr<ZoneClient>> clients;
};

// The floor: an idle message's GBK bytes enciphered with RC4 (the key set
// up afresh, as any cipher must at keystream position 0), framed and sent
// once per player over loopback TCP connections of its own.
class Floor {
 public:
  static constexpr int kConnections = 1000;

  Floor()
      : message_(utf8ToGbk(R"({"类型":"挂机","数据":{"灵石":"12","修为":"30"}})")), pack_(message_.size() + 4, '\0') {
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    rc4_ = EVP_CIPHER_fetch(nullptr, "RC4", nullptr);
    ctx_ = EVP_CIPHER_CTX_new();
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 128);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    const int on = 1;
    for (int i = 0; i < kConnections; ++i) {
      const int out = ::socket(AF_INET, SOCK_STREAM, 0);
      if (::connect(out, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) break;
      const int in = ::accept(listener_, nullptr, nullptr);
      ::setsockopt(out, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      senders_.push_back(out);
      receivers_.push_back(in);
    }
  }
  ~Floor() {
    for (int fd : senders_) ::close(fd);
    for (int fd : receivers_) ::close(fd);
    ::close(listener_);
    EVP_CIPHER_CTX_free(ctx_);
    EVP_CIPHER_free(rc4_);
  }
  bool ready() const { return rc4_ != nullptr && senders_.size() == static_cast<std::size_t>(kConnections); }

  // CPU nanoseconds of sending one message to each of `players`.
  double round(int players) {
    const double start = bench::threadCpuNs();
    const std::uint32_t header = 0xFFC00000u + static_cast<std::uint32_t>(message_.size());
    for (int p = 0; p < players; ++p) {
      std::memcpy(pack_.data(), &header, 4);
      int written = 0;
      EVP_EncryptInit_ex2(ctx_, rc4_, nullptr, nullptr, nullptr);
      EVP_CIPHER_CTX_set_key_length(ctx_, 16);
      EVP_EncryptInit_ex2(ctx_, nullptr, key_, nullptr, nullptr);
      EVP_EncryptUpdate(ctx_, reinterpret_cast<unsigned char*>(pack_.data() + 4), &written,
                        reinterpret_cast<const unsigned char*>(message_.data()), static_cast<int>(message_.size()));
      ::send(senders_[static_cast<std::size_t>(p) % senders_.size()], pack_.data(), pack_.size(), MSG_NOSIGNAL);
    }
    const double spent = bench::threadCpuNs() - start;
    drain(players);
    return spent;
  }

 private:
  void drain(int players) {
    std::vector<char> buffer(1 << 16);
    for (std::size_t i = 0; i < receivers_.size() && i < static_cast<std::size_t>(players); ++i) {
      // Player p went to connection p % connections.
      const std::size_t sent = (static_cast<std::size_t>(players) - i + receivers_.size() - 1) / receivers_.size();
      std::size_t bytes = sent * pack_.size();
      while (bytes > 0) {
        const ssize_t n = ::recv(receivers_[i], buffer.data(), std::min(buffer.size(), bytes), 0);
        if (n <= 0) return;
        bytes -= static_cast<std::size_t>(n);
      }
    }
  }

  std::string message_;
  std::string pack_;
  unsigned char key_[16] = {0xf2, 0x38, 0xf9, 0x14, 0x8c};
  EVP_CIPHER* rc4_ = nullptr;
  EVP_CIPHER_CTX* ctx_ = nullptr;
  int listener_ = -1;
  std::vector<int> senders_;
  std::vector<int> receivers_;
};

bool printGoals() {
  raiseDescriptorLimit();
  Crowd crowd(1);
  Floor floor;
  if (!crowd.instance || !floor.ready()) {
    std::printf("zone round: the zone or the floor's connections could not be set up\n");
    return false;
  }
  constexpr int kRounds = 15;
  for (int players : {100, 500, 2000, 5000}) {
    if (!crowd.addPlayers(players - static_cast<int>(crowd.clients.size()), true) || !crowd.round()) {
      std::printf("zone round: the crowd of %d could not be set up\n", players);
      return false;
    }
    std::vector<double> ours;
    std::vector<double> floors;
    std::vector<double> ioThread;
    double before = zoneCpuNs();
    for (int r = 0; r < kRounds; ++r) {
      // The floor between two rounds of ours: whatever the zone still does
      // for the round then counts for that round.
      const zone::TickStats stats = crowd.instance->tickNow();
      for (auto& c : crowd.clients) {
        if (!c->waitFor(MessageKind::Idle)) {
          std::printf("zone round: a player missed its 挂机\n");
          return false;
        }
        c->forget();
      }
      floors.push_back(floor.round(players) / players);
      const double after = zoneCpuNs();
      ours.push_back((after - before) / players);
      ioThread.push_back(std::chrono::duration<double, std::nano>(stats.cpu).count() / players);
      before = after;
    }
    const double floorNs = bench::median(floors);
    const double ourNs = bench::median(ours);
    bench::printGoal("zone CPU per player and round, " + std::to_string(players) + " players", "us/player",
                     floorNs / 1000, ourNs / 1000, 0.5);
    std::printf("  (of which the tick itself on the io thread: %.3f us/player)\n", bench::median(ioThread) / 1000);
  }
  return true;
}

// Sign-ins per second the password hashing allows.
void BM_SignIns(benchmark::State& state) {
  raiseDescriptorLimit();
  Crowd crowd(zone::kDefaultKdfIterations);
  if (!crowd.instance || !crowd.addPlayers(static_cast<int>(state.range(0)), false)) {
    state.SkipWithError("the accounts could not be set up");
    return;
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < crowd.clients.size(); ++i)
      crowd.clients[i]->sendAs({"p" + std::to_string(i + 1), "pw"}, "登录", {test::testMachineCode(1)});
    for (auto& c : crowd.clients) {
      auto answer = c->waitFor(MessageKind::Login);
      if (!answer || answer->data != "暂无角色") {
        state.SkipWithError("a sign-in failed");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SignIns)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// The zone's CPU time for one hit on a boss that every player watches: the
// bar goes to each watcher, found by id, so the cost grows with the
// watchers alone (a pass over every player per watcher made it grow with
// their square).
void BM_BossHitSeenByEveryone(benchmark::State& state) {
  raiseDescriptorLimit();
  Crowd crowd(1);
  if (!crowd.instance || !crowd.addPlayers(static_cast<int>(state.range(0)), true)) {
    state.SkipWithError("the players could not be set up");
    return;
  }
  for (auto& c : crowd.clients) c->send("取BOSS血量", {"龙"});
  for (auto& c : crowd.clients) {
    if (!c->waitFor(MessageKind::BossHealth)) {
      state.SkipWithError("a watcher saw no health");
      return;
    }
    c->forget();
  }
  int hit = 0;
  for (auto _ : state) {
    // Past the cool-down each time: the zone counts whole seconds linearly.
    crowd.clock.set({2024, 3, 15, 10, 0, 60 * ++hit});
    const double before = zoneCpuNs();
    crowd.clients.front()->send("挑战BOSS", {"龙"});
    for (auto& c : crowd.clients) {
      if (!c->waitFor(MessageKind::BossHealth)) {
        state.SkipWithError("a watcher missed the hit");
        return;
      }
      c->forget();
    }
    state.SetIterationTime((zoneCpuNs() - before) / 1e9);
  }
}
// Few enough hits that the boss stands throughout.
BENCHMARK(BM_BossHitSeenByEveryone)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) {
      benchmark::Initialize(&argc, argv);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      return 0;
    }
  }
  return printGoals() ? 0 : 1;
}
