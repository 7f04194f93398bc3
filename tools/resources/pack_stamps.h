#pragma once
// Up-to-date bookkeeping: each generated file is remembered with a digest of
// everything it was made from (the generator program and the entry's
// inputs). A file whose digest still matches, and which is still there, is
// not drawn again.

#include <filesystem>
#include <map>
#include <string>

#include "resources/pack_manifest.h"

namespace qinglan::resources {

inline constexpr const char* kStampFileName = ".pack-stamps";

class StampBook {
 public:
  static StampBook load(const std::filesystem::path& file);
  bool save(const std::filesystem::path& file) const;

  const std::string* find(const std::string& path) const;
  void set(const std::string& path, std::string digest) { stamps_[path] = std::move(digest); }
  void erase(const std::string& path) { stamps_.erase(path); }
  const std::map<std::string, std::string>& all() const { return stamps_; }

 private:
  std::map<std::string, std::string> stamps_;  // path → digest, kept sorted so the file is stable
};

std::string entryDigest(const std::string& generatorDigest, const PackEntry& entry);
// SHA-1 of a file's bytes in hex, empty when it cannot be read.
std::string fileDigest(const std::filesystem::path& file);

}  // namespace qinglan::resources
