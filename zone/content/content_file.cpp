#include "zone/content/content_file.h"

#include <fstream>
#include <sstream>

namespace qinglan::zone {

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

Result<JsonFile> readJsonFile(const std::filesystem::path& path) {
  auto text = readWholeFile(path);
  if (!text) return Result<JsonFile>::failure(path.string() + ": cannot be read");
  JsonFile file{std::move(*text), JsonDocument()};
  if (!file.doc.parse(std::string_view(file.text)))
    return Result<JsonFile>::failure(path.string() + ": not valid JSON");
  return file;
}

}  // namespace qinglan::zone
