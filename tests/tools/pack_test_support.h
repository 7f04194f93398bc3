#pragma once
// Shared by the resource-pack tests: fixture inputs, a generation into a
// temporary folder, and a check that a generated file really decodes.

#include <QByteArray>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/pack_generator.h"
#include "resources/pack_manifest.h"

namespace qinglan::resources::test {

inline const std::filesystem::path kFixtures = QINGLAN_RESOURCE_FIXTURES;

PackInputs fixtureInputs();
QByteArray readBytes(const std::filesystem::path& file);

// Generates the entries whose path contains one of `only` into dir/资源.
struct GeneratedPack {
  explicit GeneratedPack(std::vector<std::string> only, PackInputs inputs = fixtureInputs());
  GenerateReport run(bool force = false, const std::string& digest = "test");
  std::filesystem::path file(const std::string& relative) const { return root / relative; }
  std::vector<const PackEntry*> selected() const;

  QTemporaryDir dir;
  std::filesystem::path root;
  PackInputs inputs;
  std::vector<PackEntry> manifest;
  std::vector<std::string> only;
};

// Empty when the file exists and decodes as its kind says; else what is wrong.
std::string decodeProblem(const PackEntry& entry, const std::filesystem::path& file);

struct Mp3Scan {
  int frames = 0;
  double seconds = 0;
  bool clean = false;  // whole file walked frame by frame to its last byte
};
Mp3Scan scanMp3(const QByteArray& bytes);

}  // namespace qinglan::resources::test
