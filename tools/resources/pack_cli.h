#pragma once
// Command line of the generator.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qinglan::resources {

struct CliOptions {
  std::filesystem::path outDir;
  std::filesystem::path items;   // empty: no catalogue given
  std::filesystem::path realms;  // empty: no realm table given
  std::vector<std::string> only;
  bool force = false;
  bool list = false;  // print the manifest and stop
};

inline constexpr const char* kUsage =
    "usage: qinglan-resources --out <资源 folder> [--items items.json] [--realms realms.json]\n"
    "                         [--only <part of a path>]... [--force] [--list]\n";

// Arguments without the program name; nullopt with a message on a mistake.
std::optional<CliOptions> parseArguments(const std::vector<std::string>& args, std::string& error);

}  // namespace qinglan::resources
