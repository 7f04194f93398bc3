#pragma once
// What identifies this build: the client version shown and compared with the
// zone directory, and the digest of the program file the web API publishes.

#include <filesystem>
#include <string>
#include <string_view>

namespace qinglan {

inline constexpr std::string_view kClientVersion = "2.2023.2.26.1";

// md5Hex of the whole file; empty when it cannot be read.
std::string fileDigest(const std::filesystem::path& file);

// The running program's own file.
std::filesystem::path programFile();

// fileDigest of the running program.
std::string buildDigest();

}  // namespace qinglan
