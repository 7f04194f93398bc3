// Cultivation rows appended per second with the 1000-row cap held, on a
// fresh list (rows 1..1000) and on a list that has already taken about a
// million rows. Both figures should match: the cost per row must not grow
// with the life of the list.

#include <benchmark/benchmark.h>

#include <string>

#include "core/clock.h"
#include "core/timestamp_format.h"
#include "shell/message_feed.h"

namespace qinglan {
namespace {

constexpr const char* kIdle = R"({"灵石":"12","修为":"30"})";

struct Feed {
  FeedRowStore rows;
  SystemRandom random{20240601};
  FixedClock clock{DateTime{2024, 6, 1, 7, 5, 9}};

  // What the cultivation mailbox does per tick, widgets aside.
  void tick() {
    auto row = cultivationRow(kIdle, "3", random, clockStamp(clock.now()));
    rows.append(std::move(*row));
  }
};

void fill(Feed& feed, long rows) {
  for (long i = 0; i < rows; ++i) feed.tick();
}

void BM_FeedRows_1_to_1000(benchmark::State& state) {
  Feed feed;
  for (auto _ : state) feed.tick();
  state.SetItemsProcessed(state.iterations());
  state.counters["rows_held"] = static_cast<double>(feed.rows.size());
}
BENCHMARK(BM_FeedRows_1_to_1000)->Iterations(1000)->Repetitions(20)->ReportAggregatesOnly();

void BM_FeedRows_around_1000000(benchmark::State& state) {
  Feed feed;
  fill(feed, 995'000);
  for (auto _ : state) feed.tick();
  state.SetItemsProcessed(state.iterations());
  state.counters["rows_held"] = static_cast<double>(feed.rows.size());
}
BENCHMARK(BM_FeedRows_around_1000000)->Iterations(10'000);

// The store alone, so the cap's share of the cost is visible on its own.
void BM_StoreAppend_around_1000000(benchmark::State& state) {
  FeedRowStore rows;
  FeedRow row{"07:05:09", {}, "苍澜界灵气充裕，获得12灵石。", 1};
  for (long i = 0; i < 995'000; ++i) rows.append(row);
  for (auto _ : state) rows.append(row);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreAppend_around_1000000)->Iterations(10'000);

}  // namespace
}  // namespace qinglan

BENCHMARK_MAIN();
