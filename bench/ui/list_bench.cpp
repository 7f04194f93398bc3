// The item grid and the message lists with a thousand entries: filling,
// dropping the oldest row, and drawing a screenful.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPixmap>

#include "ui/icon_list.h"
#include "ui/row_list.h"

namespace {

void FillRowList(benchmark::State& state) {
  for (auto _ : state) {
    qinglan::RowList list;
    list.resize(600, 400);
    list.setColumns({{"时间", 90}, {"内容", 500}});
    for (int i = 0; i < state.range(0); ++i)
      list.insertRow({QStringLiteral("12:00:%1").arg(i % 60), i % 7 == 0 ? "渡劫成功\n修为大进" : "修炼中，灵气入体"});
    list.scrollToRow(-1);
    QCoreApplication::processEvents();  // the scroll happens once per pass
    benchmark::DoNotOptimize(list.rowCount());
  }
}
BENCHMARK(FillRowList)->Arg(1000)->Unit(benchmark::kMillisecond);

void RollRowList(benchmark::State& state) {
  qinglan::RowList list;
  list.resize(600, 400);
  for (int i = 0; i < 1000; ++i) list.insertRow({"12:00:00", "修炼中"});
  for (auto _ : state) {
    list.removeFirstRow();
    list.insertRow({"12:00:01", "又一条消息"});
    list.scrollToRow(-1);
    QCoreApplication::processEvents();  // the scroll happens once per pass
  }
}
BENCHMARK(RollRowList);

void FillAndDrawIconList(benchmark::State& state) {
  QImage icon(48, 48, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::darkCyan);
  for (auto _ : state) {
    qinglan::IconList list;
    list.resize(500, 400);
    for (int i = 0; i < state.range(0); ++i) list.addCell({icon, QString::number(i % 99 + 1), i});
    QPixmap shot = list.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
  }
}
BENCHMARK(FillAndDrawIconList)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
