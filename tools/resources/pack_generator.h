#pragma once
// Draws the manifest into the 资源 folder on all cores, skipping files that
// are up to date, and forgets files it made earlier that are no longer listed.

#include <filesystem>
#include <string>
#include <vector>

#include "resources/pack_manifest.h"

namespace qinglan::resources {

struct GenerateOptions {
  std::filesystem::path outDir;   // the 资源 folder
  std::vector<std::string> only;  // draw just the paths containing one of these
  bool force = false;             // redraw even what is up to date
  std::string generatorDigest;    // changes whenever the painters change
};

struct GenerateReport {
  std::vector<std::string> written;
  std::vector<std::string> upToDate;
  std::vector<std::string> removed;  // made by an earlier run, no longer listed
  std::vector<std::string> failed;   // with the reason
  bool ok() const { return failed.empty(); }
};

bool selectedByOnly(const std::string& path, const std::vector<std::string>& only);

GenerateReport generatePack(const std::vector<PackEntry>& manifest, const GenerateOptions& options);

}  // namespace qinglan::resources
