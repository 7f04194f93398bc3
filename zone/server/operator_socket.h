#pragma once
// The zone's control socket: a Unix socket in the data folder, owner-only,
// that takes one command line per connection from the user the zone runs
// as (checked by the peer's credentials, not only the file's mode) and
// answers with the command's text.

#include <asio.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/result.h"
#include "zone/connection/zone_log.h"

namespace qinglan::zone {

inline constexpr const char* kOperatorSocketName = "zone.control";

class OperatorSocket {
 public:
  // Runs on the io context's thread, one command at a time.
  using Command = std::function<std::string(const std::vector<std::string>& words)>;
  // Listens at DATA/zone.control (a stale one from a killed zone is
  // replaced: the caller holds the data folder's lock).
  static Result<std::unique_ptr<OperatorSocket>> open(asio::io_context& io, const std::filesystem::path& dataDir,
                                                      ZoneLog& log, Command command);
  ~OperatorSocket();
  void close();

 private:
  OperatorSocket(asio::io_context& io, std::filesystem::path path, ZoneLog& log, Command command);
  void accept();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Words of a command line: split at spaces and tabs.
std::vector<std::string> commandWords(std::string_view line);

// Sends one command line to the zone running on DATA and returns its
// answer; nothing when no zone answers there.
std::optional<std::string> askRunningZone(const std::filesystem::path& dataDir, const std::string& line);

}  // namespace qinglan::zone
