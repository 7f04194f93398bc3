#include "zone/client_digest.h"

#include "core/wire_codec.h"
#include "zone/game_data_loader.h"

namespace qinglan::zone {

std::string ClientDigest::digest() {
  std::lock_guard lock(mutex_);
  if (!program_) return {};
  std::error_code ec;
  auto size = std::filesystem::file_size(*program_, ec);
  auto time = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(*program_, ec);
  if (ec) {
    digest_.clear();
    size_ = 0;
    return {};
  }
  if (digest_.empty() || size != size_ || time != time_) {
    auto bytes = readWholeFile(*program_);
    digest_ = bytes ? md5Hex(*bytes) : std::string();
    size_ = size;
    time_ = time;
  }
  return digest_;
}

std::optional<std::filesystem::path> clientProgram(const std::optional<std::filesystem::path>& option,
                                                   const std::filesystem::path& zoneDir) {
  if (option) return option;
  std::error_code ec;
  auto beside = zoneDir / "qinglan";
  if (std::filesystem::is_regular_file(beside, ec)) return beside;
  return std::nullopt;
}

}  // namespace qinglan::zone
