#pragma once
// A content or web file read whole, as the loaders and the web pages take it.

#include <filesystem>
#include <optional>
#include <string>

#include "protocol/json_document.h"
#include "protocol/result.h"

namespace qinglan::zone {

// Nothing when the file cannot be opened or read to its end.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// A JSON content file, its text as read and its document.
struct JsonFile {
  std::string text;
  JsonDocument doc;
};
// The failure names the file: "PATH: cannot be read" or "PATH: not valid JSON".
Result<JsonFile> readJsonFile(const std::filesystem::path& path);

}  // namespace qinglan::zone
