#pragma once
// A content or web file read whole, as the loaders and the web pages take it.

#include <filesystem>
#include <optional>
#include <string>

namespace qinglan::zone {

// Nothing when the file cannot be opened or read to its end.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace qinglan::zone
