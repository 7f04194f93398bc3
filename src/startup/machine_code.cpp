#include "startup/machine_code.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "protocol/wire_codec.h"

namespace qinglan {
namespace fs = std::filesystem;
namespace {

// Block devices that are not disks of their own: loop files, RAM disks,
// device-mapper and software RAID volumes, optical and floppy drives.
constexpr std::array<std::string_view, 7> kNotDisks = {"loop", "ram", "zram", "dm-", "md", "sr", "fd"};

std::string trimmed(std::string text) {
  auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0'; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

// The first line of a small text file, trimmed; empty when unreadable.
std::string readValue(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  return trimmed(std::move(line));
}

std::string firstValue(const fs::path& dir, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    std::string value = readValue(dir / name);
    if (!value.empty()) return value;
  }
  return {};
}

std::int32_t crcOf(std::string_view text) {
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

bool isCandidateDisk(const fs::path& block) {
  std::string name = block.filename().string();
  for (std::string_view prefix : kNotDisks) {
    if (name.starts_with(prefix)) return false;
  }
  std::error_code ec;
  // A disk that comes and goes (a USB stick) must not change the identity.
  if (readValue(block / "removable") == "1") return false;
  return fs::is_directory(block / "device", ec);
}

std::optional<std::string> diskIdentity(const fs::path& sysBlock) {
  std::error_code ec;
  std::vector<fs::path> blocks;
  for (fs::directory_iterator it(sysBlock, ec), end; !ec && it != end; it.increment(ec)) {
    blocks.push_back(it->path());
  }
  std::sort(blocks.begin(), blocks.end());
  for (const auto& block : blocks) {
    if (!isCandidateDisk(block)) continue;
    fs::path device = block / "device";
    std::string model = firstValue(device, {"model"});
    std::string serial = firstValue(device, {"serial", "wwid"});
    std::string firmware = firstValue(device, {"firmware_rev", "rev"});
    if (model.empty() && serial.empty() && firmware.empty()) continue;
    return model + '\n' + serial + '\n' + firmware;
  }
  return std::nullopt;
}

}  // namespace

std::int32_t diskIdentifier(const MachineSources& sources) {
  if (auto identity = diskIdentity(sources.sysBlock)) return crcOf(*identity);
  for (const auto& file : sources.machineIdFiles) {
    std::string id = readValue(file);
    if (!id.empty()) return crcOf(id);
  }
  return 0;
}

std::string machineCodeOf(std::int32_t identifier) { return md5Hex(std::to_string(identifier)); }

std::string machineCode(const MachineSources& sources) { return machineCodeOf(diskIdentifier(sources)); }

}  // namespace qinglan
