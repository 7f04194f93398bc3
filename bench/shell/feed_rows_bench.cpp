// Cultivation rows appended per second with the 1000-row cap held, on a
// fresh list (rows 1..1000) and on a list that has already taken about a
// million rows. Both figures should match: the cost per row must not grow
// with the life of the list. The widget figures run the game screen's own
// list (append, scroll into view, drop the oldest), with and without
// drawing each row.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QWindow>
#include <string>

#include "protocol/clock.h"
#include "protocol/timestamp_format.h"
#include "shell/game_screen.h"
#include "shell/message_area.h"
#include "shell/message_feed.h"
#include "ui/row_list.h"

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

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
  long paints = 0;
};

// The cultivation list of a game screen's message area, shown and exposed
// (a window that is not exposed never paints).
struct ShownList {
  QWidget host;
  MessageArea area{&host, GameScreen::kMessageArea};
  Feed feed;

  ShownList() {
    host.resize(GameScreen::kSize);
    area.show(MessageElement::Cultivation);
    host.show();
    const QDeadlineTimer deadline(5000);
    while (!(host.windowHandle() && host.windowHandle()->isExposed()) && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  bool exposed() const { return host.windowHandle() && host.windowHandle()->isExposed(); }
  QWidget* viewport() { return area.cultivation().widget()->viewport(); }
  void tick() { area.cultivation().append(*cultivationRow(kIdle, "3", feed.random, clockStamp(feed.clock.now()))); }
};

// One row per pass of the event loop, as the client receives them.
void BM_ListWidget_capped(benchmark::State& state) {
  ShownList list;
  for (int i = 0; i < 1000; ++i) list.tick();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    list.tick();
    QCoreApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["rows_held"] = list.area.cultivation().widget()->rowCount();
}
BENCHMARK(BM_ListWidget_capped)->Iterations(2'000);

// Twenty rows in one pass (a burst after a stall): one scroll for all.
void BM_ListWidget_burst_of_20(benchmark::State& state) {
  ShownList list;
  for (int i = 0; i < 1000; ++i) list.tick();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) list.tick();
    QCoreApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_ListWidget_burst_of_20)->Iterations(200);

// Each row drawn: every iteration must end in a paint of the list.
void BM_ListWidget_capped_drawn(benchmark::State& state) {
  ShownList list;
  if (!list.exposed()) {
    state.SkipWithError("the window was never exposed");
    return;
  }
  for (int i = 0; i < 1000; ++i) list.tick();
  QCoreApplication::processEvents();
  PaintCounter counter(list.viewport());
  for (auto _ : state) {
    list.tick();
    QCoreApplication::processEvents();
    list.viewport()->repaint();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["paints"] = static_cast<double>(counter.paints);
  if (counter.paints < static_cast<long>(state.iterations())) state.SkipWithError("rows were not painted");
}
BENCHMARK(BM_ListWidget_capped_drawn)->Iterations(2'000);

}  // namespace
}  // namespace qinglan
