// The practice zone under a small crowd: the CPU one cultivation round costs
// the io thread with 500 players connected (every one gets its 挂机), and
// how many sign-ins per second the password hashing allows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "support/temp_dir.h"
#include "support/zone_client.h"
#include "zone/password_hash.h"
#include "zone/zone.h"

namespace {

using namespace qinglan;
using test::ZoneClient;

const DateTime kDay{2024, 3, 15, 10, 0, 0};

// 500 sockets on each side of the loopback can pass a soft limit of 1024.
void raiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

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
    setup.limits.maxConnections = 2048;
    // The whole crowd comes from loopback, at once.
    setup.limits.maxConnectionsPerAddress = 2048;
    setup.limits.signInsPerAddress = 2048;
    auto started = zone::Zone::start(std::move(setup));
    if (started) instance = started.take();
  }

  // Registers each new client, and signs it in with a character if asked.
  bool addPlayers(int count, bool withCharacter) {
    for (int i = 0; i < count; ++i) {
      int n = static_cast<int>(clients.size()) + 1;
      auto c = std::make_unique<ZoneClient>(clock);
      std::string account = "p" + std::to_string(n);
      if (!c->connect(instance->gamePort()) || !c->waitFor(MessageKind::Connect)) return false;
      if (c->registerAccount(account, "pw", test::testMachineCode(n)).rfind("注册成功", 0) != 0) return false;
      if (withCharacter) {
        if (c->signIn(account, "pw", test::testMachineCode(n)) != "暂无角色") return false;
        c->send("新建角色", {"男", "道友" + std::to_string(n)});
        auto created = c->waitFor(MessageKind::CreateCharacter);
        if (!created || created->data != "角色创建成功") return false;
      }
      clients.push_back(std::move(c));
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

void BM_TickRound(benchmark::State& state) {
  raiseDescriptorLimit();
  Crowd crowd(1000);
  if (!crowd.instance || !crowd.addPlayers(static_cast<int>(state.range(0)), true)) {
    state.SkipWithError("the crowd could not be set up");
    return;
  }
  double cpuMs = 0;
  for (auto _ : state) {
    zone::TickStats stats = crowd.instance->tickNow();
    state.SetIterationTime(std::chrono::duration<double>(stats.cpu).count());
    cpuMs += std::chrono::duration<double, std::milli>(stats.cpu).count();
    // Every player reads its tick before the next round.
    for (auto& c : crowd.clients) {
      if (!c->waitFor(MessageKind::Idle)) {
        state.SkipWithError("a player missed its tick");
        return;
      }
      c->forget();
    }
  }
  state.counters["players"] = static_cast<double>(crowd.clients.size());
  state.counters["cpu_ms_per_round"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
  std::printf("tick round with %zu players: %.3f ms of io-thread CPU\n", crowd.clients.size(),
              cpuMs / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TickRound)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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

}  // namespace

BENCHMARK_MAIN();
