// How fast one received message goes from ciphertext to its handler, against
// the cipher work alone (the daily key's two MD5 and RC4) on the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "core/message_router.h"
#include "core/response_dispatcher.h"
#include "core/ui_hand_over.h"
#include "core/wire_codec.h"

namespace {

using namespace qinglan;

class NullUi : public UiSide {
 public:
  bool isOpen(WindowId) const override { return true; }
  void post(Mailbox) override { ++posts; }
  void startNoticeTimer() override {}
  void startDungeonCheckTimer() override {}
  void direct(MessageKind, const std::string&) override {}
  long posts = 0;
};

const DateTime kDay{2026, 12, 15, 12, 0, 0};

// A typical misc message of about 300 bytes of GBK.
std::string typicalBody() {
  std::string text =
      R"({"类型":"杂项消息","数据":{"类型":"战斗","内容":"你在仙妖谷遭遇了一只修炼千年的狐妖，激战三十回合后将其击败，获得灵石一百二十枚，修为增加三百点。",)"
      R"("战斗过程":"第1回合：你施展青岚剑诀，造成128点伤害。\r\n第2回合：狐妖反击，你损失56点血量。"}})";
  return encryptBody(text, kDay, WireCodec::kDefaultDatePicture);
}

void BM_CipherOnly(benchmark::State& state) {
  std::string body = typicalBody();
  for (auto _ : state) {
    auto key = rc4KeyFor(dailyPassword(kDay, WireCodec::kDefaultDatePicture));
    std::string plain = rc4(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()), body);
    benchmark::DoNotOptimize(plain);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
  state.SetItemsProcessed(state.iterations());
}

void BM_DecipherParseRoute(benchmark::State& state) {
  std::string body = typicalBody();
  FixedClock clock(kDay);
  WireCodec codec(clock);
  InboundSlots slots;
  PendingNotice notice;
  NullUi ui;
  MessageRouter router(slots, notice, ui);
  InlineHandOver handOver;
  ResponseDispatcher dispatcher(codec, handOver, router);
  for (auto _ : state) dispatcher.dispatch(body);
  if (ui.posts != static_cast<long>(state.iterations())) state.SkipWithError("a message was not routed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
  state.SetItemsProcessed(state.iterations());
}

class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      auto it = run.counters.find("items_per_second");
      if (it != run.counters.end()) rates[run.benchmark_name()] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

}  // namespace

BENCHMARK(BM_CipherOnly);
BENCHMARK(BM_DecipherParseRoute);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double cipher = reporter.rates["BM_CipherOnly"];
  double full = reporter.rates["BM_DecipherParseRoute"];
  if (cipher > 0 && full > 0) {
    std::printf("messages per second: %.0f routed, %.0f cipher only; ratio %.2f (goal >= 0.5)\n", full, cipher,
                full / cipher);
  }
  return 0;
}
