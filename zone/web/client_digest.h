#pragma once
// The client program the zone publishes: its MD5 on the system-data page,
// and beside it the size, SHA-256 and address an updater downloads and
// checks it by, and the publisher's signature of the build (PROGRAM.sig,
// else share/qinglan/<name>.sig of an installed zone), passed on as it
// stands: only the publisher can make one. The file is hashed again when its
// size or time changes, so a rebuilt client is recognised without
// restarting the zone.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace qinglan::zone {

// Where the zone's web side serves the program file.
inline constexpr const char* kClientDownloadPath = "/index/api/kehuduan";

struct PublishedClient {
  std::filesystem::path file;
  // The bytes the digests were taken of, one copy shared by every download.
  std::shared_ptr<const std::string> bytes;
  std::string md5;  // empty: no readable client
  std::string sha256;
  std::uintmax_t size = 0;
  std::string signature;  // empty: none beside the program
};

class ClientDigest {
 public:
  // No path: nothing is published.
  explicit ClientDigest(std::optional<std::filesystem::path> program) : program_(std::move(program)) {}
  // The program as it is now.
  PublishedClient published();
  std::string digest() { return published().md5; }

 private:
  std::mutex mutex_;
  std::optional<std::filesystem::path> program_;
  std::filesystem::file_time_type time_{};
  PublishedClient current_;
};

// Where the signature of `program` lies, when there is one.
std::optional<std::filesystem::path> clientSignature(const std::filesystem::path& program);

// The --client program, else "qinglan" beside the zone when it exists.
std::optional<std::filesystem::path> clientProgram(const std::optional<std::filesystem::path>& option,
                                                   const std::filesystem::path& zoneDir);

}  // namespace qinglan::zone
