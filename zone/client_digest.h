#pragma once
// The MD5 of the client program that the system-data page publishes. The
// file is hashed again when its size or time changes, so a rebuilt client
// is recognised without restarting the zone.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace qinglan::zone {

class ClientDigest {
 public:
  // No path: the digest is empty.
  explicit ClientDigest(std::optional<std::filesystem::path> program) : program_(std::move(program)) {}
  std::string digest();

 private:
  std::mutex mutex_;
  std::optional<std::filesystem::path> program_;
  std::uintmax_t size_ = 0;
  std::filesystem::file_time_type time_{};
  std::string digest_;
};

// The --client program, else "qinglan" beside the zone when it exists.
std::optional<std::filesystem::path> clientProgram(const std::optional<std::filesystem::path>& option,
                                                   const std::filesystem::path& zoneDir);

}  // namespace qinglan::zone
