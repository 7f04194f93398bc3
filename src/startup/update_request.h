#pragma once
// What the client tells the updater it starts: "自动更新", then the client
// program to replace and start again, the system-data page that publishes
// the zone's build, the download page, the run directory to pass on and the
// running client to end once the new build is in place. One writer (the
// client) and one reader (the updater), so both ends live here.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qinglan {

// The first argument of an updater started by the client.
inline constexpr std::string_view kUpdaterArgument = "自动更新";

struct UpdateRequest {
  std::filesystem::path client;                 // the program file replaced and started
  std::string source;                           // system-data page of the zone that asked for the update
  std::string downloadPage;                     // opened where the updater cannot update
  std::optional<std::filesystem::path> runDir;  // passed on as --run-dir
  int clientPid = 0;                            // the running client; 0: none to end
};

// "自动更新" followed by the options that are set.
std::vector<std::string> updaterArguments(const UpdateRequest& request);

// The reverse, without the program name. Nothing when "自动更新" is not the
// first argument or an option is unknown, lacks its value or is malformed;
// `error` then says why.
std::optional<UpdateRequest> parseUpdaterArguments(const std::vector<std::string>& args, std::string& error);

}  // namespace qinglan
