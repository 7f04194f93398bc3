#pragma once
// The 机器码 the server ties accounts to: a digest of a 32-bit number that
// is stable for one computer and differs between computers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qinglan {

// Where the identity is read from; tests point these at a fixture tree.
struct MachineSources {
  std::filesystem::path sysBlock = "/sys/block";
  std::vector<std::filesystem::path> machineIdFiles = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
};

// The first fixed physical disk's model, serial and firmware folded with
// CRC-32; else the machine id folded the same way; else 0. Never fails.
std::int32_t diskIdentifier(const MachineSources& sources = {});

// md5Hex of the identifier as signed decimal text.
std::string machineCodeOf(std::int32_t identifier);

// Computed afresh on each call.
std::string machineCode(const MachineSources& sources = {});

}  // namespace qinglan
