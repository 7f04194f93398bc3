#include "startup/build_info.h"

#include <fstream>
#include <sstream>

#include "protocol/wire_codec.h"

namespace qinglan {

std::string fileDigest(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return {};
  return md5Hex(std::move(bytes).str());
}

std::filesystem::path programFile() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path("/proc/self/exe") : path;
}

std::string buildDigest() { return fileDigest("/proc/self/exe"); }

}  // namespace qinglan
