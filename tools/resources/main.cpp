// qinglan-resources: draws the client's 资源 folder.
#include <QCoreApplication>
#include <QGuiApplication>
#include <chrono>
#include <iostream>

#include "resources/pack_cli.h"
#include "resources/pack_generator.h"
#include "resources/pack_stamps.h"

using namespace qinglan::resources;

namespace {

PackInputs loadInputs(const CliOptions& options, std::vector<std::string>& notes) {
  PackInputs inputs;
  if (!options.items.empty()) {
    auto items = loadItemCatalogue(options.items);
    notes.insert(notes.end(), items.notes.begin(), items.notes.end());
    if (items.value) inputs.items = std::move(*items.value);
  }
  if (!options.realms.empty()) {
    auto realms = loadRealmTable(options.realms);
    notes.insert(notes.end(), realms.notes.begin(), realms.notes.end());
    inputs.realms = std::move(realms.value);
  }
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs a GUI application but never a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = parseArguments(args, error);
  if (!options) {
    std::cerr << "qinglan-resources: " << error << '\n' << kUsage;
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> notes;
  const PackInputs inputs = loadInputs(*options, notes);
  const std::vector<PackEntry> manifest = packManifest(inputs, &notes);
  for (const std::string& note : notes) std::cout << "qinglan-resources: " << note << '\n';
  if (options->list) {
    for (const PackEntry& entry : manifest) std::cout << entry.path << '\n';
    return 0;
  }

  GenerateOptions generate;
  generate.outDir = options->outDir;
  generate.only = options->only;
  generate.force = options->force;
  generate.generatorDigest = fileDigest(QCoreApplication::applicationFilePath().toStdString());
  const GenerateReport report = generatePack(manifest, generate);
  for (const std::string& failure : report.failed) std::cerr << "qinglan-resources: " << failure << '\n';
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  std::cout << "qinglan-resources: " << report.written.size() << " drawn, " << report.upToDate.size() << " up to date, "
            << report.removed.size() << " removed, " << report.failed.size() << " failed in " << ms << " ms\n";
  return report.ok() ? 0 : 1;
}
