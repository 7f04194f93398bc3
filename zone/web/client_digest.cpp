#include "zone/web/client_digest.h"

#include <openssl/evp.h>

#include "protocol/wire_codec.h"
#include "zone/content/content_file.h"
#include "zone/content/game_data_loader.h"

namespace qinglan::zone {
namespace {

// A signature is a few hundred bytes; anything much larger is not one.
constexpr std::size_t kMaxSignatureSize = 4096;

std::string sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < length; ++i) {
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 15];
  }
  return out;
}

}  // namespace

PublishedClient ClientDigest::published() {
  std::lock_guard lock(mutex_);
  if (!program_) return {};
  std::error_code ec;
  auto size = std::filesystem::file_size(*program_, ec);
  auto time = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(*program_, ec);
  if (ec) {
    current_ = {};
    return {};
  }
  if (current_.md5.empty() || size != current_.size || time != time_) {
    auto bytes = readWholeFile(*program_);
    current_ = {};
    if (bytes) {
      const std::string md5 = md5Hex(*bytes);
      const std::string sha256 = sha256Hex(*bytes);
      const std::uintmax_t length = bytes->size();
      current_ = {*program_, std::make_shared<const std::string>(std::move(*bytes)), md5, sha256, length, {}};
    }
    time_ = time;
  }
  // Small and read afresh: a build signed again is published at once.
  PublishedClient now = current_;
  if (const auto signature = clientSignature(*program_); signature && !now.md5.empty()) {
    if (auto text = readWholeFile(*signature); text && text->size() <= kMaxSignatureSize) now.signature = *text;
  }
  return now;
}

std::optional<std::filesystem::path> clientSignature(const std::filesystem::path& program) {
  std::error_code ec;
  const std::filesystem::path candidates[] = {
      program.string() + ".sig",
      program.parent_path() / ".." / "share" / "qinglan" / (program.filename().string() + ".sig"),
  };
  for (const auto& candidate : candidates) {
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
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
