#pragma once
// The client build a zone publishes: beside the MD5 of its system-data page
// (版本/1024/MD5), the size, the SHA-256 and the address of the program
// file, and the publisher's signature (签名, see release_signature.h). The
// updater downloads nothing it cannot check against these.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qinglan::updater {

// Larger files are refused before a byte is downloaded.
inline constexpr std::uint64_t kMaxClientSize = 512ull * 1024 * 1024;

struct ClientRelease {
  std::string md5;     // 32 lowercase hexadecimal characters
  std::string sha256;  // 64 lowercase hexadecimal characters
  std::uint64_t size = 0;
  std::string url;        // absolute
  std::string signature;  // the publisher's signature text; empty: none published
};

// The release of a system-data page fetched from `source`. An address that
// starts with "/" is on the source's host; otherwise it must be an http or
// https address. Nothing, with `error` set, when a member is missing or
// malformed or the size is 0 or above kMaxClientSize.
std::optional<ClientRelease> parseClientRelease(std::string_view utf8Body, std::string_view source, std::string& error);

// "http://host:port" of an http or https address; empty for anything else.
std::string origin(std::string_view url);

}  // namespace qinglan::updater
