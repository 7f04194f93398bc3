#include "core/outside_path.h"

namespace qinglan {

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

std::optional<std::string> fileInFolder(std::string_view folder, std::string_view name, std::string_view extension) {
  if (!isPlainFileName(name)) return std::nullopt;
  std::string path(folder);
  path += '/';
  path += name;
  path += extension;
  return path;
}

}  // namespace qinglan
