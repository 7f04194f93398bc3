#include "resources/pack_generator.h"

#include <QtConcurrent/QtConcurrentMap>
#include <fstream>
#include <set>

#include "resources/pack_render.h"
#include "resources/pack_stamps.h"

namespace qinglan::resources {
namespace {

namespace fs = std::filesystem;

fs::path under(const fs::path& root, const std::string& relative) { return root / fs::path(relative); }

bool present(const fs::path& file, ArtKind kind) {
  std::error_code error;
  return kind == ArtKind::EmptyFolder ? fs::is_directory(file, error) : fs::is_regular_file(file, error);
}

// Written beside the target and renamed over it, so an interrupted run never
// leaves half a picture that a later run would take for finished.
std::string writeFile(const fs::path& file, const QByteArray& bytes) {
  const fs::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.constData(), bytes.size())) return "cannot write " + part.string();
  }
  std::error_code error;
  fs::rename(part, file, error);
  return error ? "cannot rename " + part.string() + ": " + error.message() : std::string();
}

struct Outcome {
  std::string error;  // empty on success
};

}  // namespace

bool selectedByOnly(const std::string& path, const std::vector<std::string>& only) {
  if (only.empty()) return true;
  for (const std::string& part : only)
    if (path.find(part) != std::string::npos) return true;
  return false;
}

GenerateReport generatePack(const std::vector<PackEntry>& manifest, const GenerateOptions& options) {
  GenerateReport report;
  std::error_code error;
  fs::create_directories(options.outDir, error);
  if (error) {
    report.failed.push_back(options.outDir.string() + ": " + error.message());
    return report;
  }
  const fs::path stampFile = options.outDir / kStampFileName;
  StampBook stamps = StampBook::load(stampFile);

  std::vector<const PackEntry*> work;
  std::vector<std::string> digests;
  for (const PackEntry& entry : manifest) {
    if (!selectedByOnly(entry.path, options.only)) continue;
    const fs::path file = under(options.outDir, entry.path);
    std::string digest = entryDigest(options.generatorDigest, entry);
    const std::string* known = stamps.find(entry.path);
    if (!options.force && known && *known == digest && present(file, entry.kind)) {
      report.upToDate.push_back(entry.path);
      continue;
    }
    fs::create_directories(entry.kind == ArtKind::EmptyFolder ? file : file.parent_path(), error);
    work.push_back(&entry);
    digests.push_back(std::move(digest));
  }

  const std::vector<Outcome> outcomes =
      QtConcurrent::blockingMapped<std::vector<Outcome>>(work, [&options](const PackEntry* entry) {
        const fs::path file = under(options.outDir, entry->path);
        if (entry->kind == ArtKind::EmptyFolder)
          return Outcome{present(file, entry->kind) ? "" : "cannot create " + file.string()};
        const std::optional<QByteArray> bytes = renderEntry(*entry);
        if (!bytes) return Outcome{"cannot draw or encode " + entry->path};
        return Outcome{writeFile(file, *bytes)};
      });

  for (std::size_t i = 0; i < work.size(); ++i) {
    if (outcomes[i].error.empty()) {
      report.written.push_back(work[i]->path);
      stamps.set(work[i]->path, digests[i]);
    } else {
      report.failed.push_back(outcomes[i].error);
      stamps.erase(work[i]->path);
    }
  }

  // A full run forgets what it made before and no longer lists (an item gone
  // from the catalogue); files it never made, such as battle records, stay.
  if (options.only.empty()) {
    std::set<std::string> listed;
    for (const PackEntry& entry : manifest) listed.insert(entry.path);
    std::vector<std::string> stale;
    for (const auto& [path, digest] : stamps.all())
      if (!listed.count(path)) stale.push_back(path);
    for (const std::string& path : stale) {
      const fs::path file = under(options.outDir, path);
      if (fs::is_regular_file(file, error)) fs::remove(file, error);
      stamps.erase(path);
      report.removed.push_back(path);
    }
  }
  if (!stamps.save(stampFile)) report.failed.push_back("cannot write " + stampFile.string());
  return report;
}

}  // namespace qinglan::resources
