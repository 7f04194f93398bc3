// The resource pack must be drawn in well under 10 s on two cores, or every
// clean build waits for it.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "resources/ink_landscape.h"
#include "resources/pack_generator.h"
#include "resources/pack_render.h"
#include "resources/scenes.h"

using namespace qinglan::resources;

namespace {

PackInputs syntheticInputs() {
  // About the size of the zone's catalogue: a few hundred items of every kind.
  PackInputs inputs;
  const char* kinds[] = {"1", "2", "3", "4", "5", "6", "功法"};
  for (int i = 0; i < 400; ++i)
    inputs.items.push_back(
        {std::to_string(10000 + i), i % 2 ? "青锋剑" : "回春丹", kinds[i % 7], i % 5, i % 3 ? "武器" : "特殊"});
  RealmTable realms;
  for (int level = 0; level < 30; ++level) realms.thresholds.push_back(std::to_string(level * 1000));
  for (const char* race : {"1", "2", "3"}) realms.races[race] = std::vector<std::string>(30, "境界");
  inputs.realms = realms;
  return inputs;
}

void WholePack(benchmark::State& state) {
  const std::vector<PackEntry> manifest = packManifest(syntheticInputs());
  for (auto _ : state) {
    QTemporaryDir dir;
    GenerateOptions options{std::filesystem::path(dir.path().toStdString()) / "资源", {}, true, "bench"};
    const GenerateReport report = generatePack(manifest, options);
    if (!report.ok()) state.SkipWithError("generation failed");
  }
  state.counters["files"] = static_cast<double>(manifest.size());
}
BENCHMARK(WholePack)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void WholePackUpToDate(benchmark::State& state) {
  const std::vector<PackEntry> manifest = packManifest(syntheticInputs());
  QTemporaryDir dir;
  GenerateOptions options{std::filesystem::path(dir.path().toStdString()) / "资源", {}, false, "bench"};
  generatePack(manifest, options);
  for (auto _ : state) benchmark::DoNotOptimize(generatePack(manifest, options));
}
BENCHMARK(WholePackUpToDate)->Unit(benchmark::kMillisecond)->UseRealTime();

void OneBackdrop(benchmark::State& state) {
  const SceneStyle& scene = backdropScenes()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(encodePicture(paintLandscape(scene), "jpg"));
}
BENCHMARK(OneBackdrop)->Arg(0)->Arg(10)->Arg(34)->Unit(benchmark::kMillisecond);

void TribulationGif(benchmark::State& state) {
  PackEntry entry{"背景/渡劫_背景.gif", ArtKind::Tribulation, "渡劫_背景", {}, 1024, 768, {}, {}};
  for (auto _ : state) benchmark::DoNotOptimize(renderEntry(entry));
}
BENCHMARK(TribulationGif)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
