#pragma once
// The command line of qinglan-zone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/result.h"
#include "zone/connection/zone_limits.h"

namespace qinglan::zone {

struct Endpoint {
  std::string host;
  int port = 0;
};

struct ZoneOptions {
  Endpoint http{"127.0.0.1", 8087};
  Endpoint game{"127.0.0.1", 9300};
  std::filesystem::path dataDir;     // the database; empty: defaultDataDir()
  std::filesystem::path contentDir;  // items, rules, pages; empty: defaultContentDir()
  std::optional<std::filesystem::path> clientPath;
  int tickSeconds = 10;
  std::string datePicture = "yy-M-ddqlx";
  std::string chatSalt = "青岚";
  ZoneLimits limits;
  bool helpAsked = false;
  bool checkLedger = false;         // only compare the ledger with the holdings, then end
  std::filesystem::path backupDir;  // empty: no rotating backups
  std::size_t backupKeep = 7;       // rotating backups kept
};

// "host:port"; the port 0..65535, the host not empty.
std::optional<Endpoint> parseEndpoint(std::string_view text);

// Arguments without the program name.
Result<ZoneOptions> parseZoneOptions(const std::vector<std::string_view>& args);
std::string zoneUsage();

// The data folder the options name, or the default one.
std::filesystem::path dataDirOf(const ZoneOptions& options);

// $XDG_DATA_HOME/qinglan-zone, else ~/.local/share/qinglan-zone, else
// ./qinglan-zone-data. Takes the two variables so tests need no environment.
std::filesystem::path defaultDataDir(const char* xdgDataHome, const char* home);
// "zone-content" beside the program when it is there, else
// ../share/qinglan/zone-content (installed), else the source tree's zone/data.
std::filesystem::path defaultContentDir(const std::filesystem::path& programDir);

// The folder of the running program (/proc/self/exe).
std::filesystem::path programDirectory();

}  // namespace qinglan::zone
