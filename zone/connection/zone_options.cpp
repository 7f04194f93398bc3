#include "zone/connection/zone_options.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

#include "protocol/text.h"

namespace qinglan::zone {
namespace {

std::optional<int> parseInt(std::string_view text, int low, int high) {
  if (!isDecimalDigits(text) || text.size() > 9) return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Endpoint> parseEndpoint(std::string_view text) {
  auto colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  auto port = parseInt(text.substr(colon + 1), 0, 65535);
  if (!port) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return Endpoint{std::string(host), *port};
}

std::string zoneUsage() {
  return "usage: qinglan-zone [--http 127.0.0.1:8087] [--game 127.0.0.1:9300] [--data DIR]\n"
         "                    [--client PATH] [--tick SECONDS] [--date-picture yy-M-ddqlx]\n"
         "                    [--chat-salt 青岚] [--content DIR] [--limit NAME=VALUE]...\n"
         "                    [--backup-dir DIR [--backup-keep 7]]\n"
         "  --backup-dir: a copy of the database at start and every day after, the newest kept\n"
         "       qinglan-zone --check-ledger [--data DIR]\n"
         "  sums the economy ledger, compares it with what every character holds,\n"
         "  prints each difference and exits with 1 when there is one\n"
         "       qinglan-zone backup FILE [--data DIR]\n"
         "  a consistent copy of the database, also while the zone runs\n"
         "       qinglan-zone op COMMAND... [--data DIR]   (op help: the commands)\n"
         "  the host's commands, through the running zone's control socket or on a stopped one\n"
         "       qinglan-zone restore FILE [--data DIR]\n"
         "  checks the copy and puts it in place of the database of a stopped zone;\n"
         "  the database it replaces is kept beside it\n"
         "limits (--limit NAME=VALUE, default in brackets):\n" +
         [] {
           std::string lines;
           for (const LimitInfo& limit : describeLimits(ZoneLimits{}))
             lines += "  " + limit.name + " [" + limit.value + "]: " + limit.meaning + "\n";
           return lines;
         }();
}

Result<ZoneOptions> parseZoneOptions(const std::vector<std::string_view>& args) {
  using R = Result<ZoneOptions>;
  ZoneOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view name = args[i];
    if (name == "--help" || name == "-h") {
      options.helpAsked = true;
      continue;
    }
    if (name == "--check-ledger") {
      options.checkLedger = true;
      continue;
    }
    if (i + 1 >= args.size()) return R::failure(std::string(name) + " needs a value");
    std::string_view value = args[++i];
    if (name == "--http" || name == "--game") {
      auto endpoint = parseEndpoint(value);
      if (!endpoint) return R::failure(std::string(name) + " wants HOST:PORT, not " + std::string(value));
      (name == "--http" ? options.http : options.game) = *endpoint;
    } else if (name == "--data") {
      options.dataDir = std::filesystem::path(std::string(value));
    } else if (name == "--content") {
      options.contentDir = std::filesystem::path(std::string(value));
    } else if (name == "--client") {
      options.clientPath = std::filesystem::path(std::string(value));
    } else if (name == "--tick") {
      auto seconds = parseInt(value, 1, 86400);
      if (!seconds) return R::failure("--tick wants whole seconds from 1 to 86400");
      options.tickSeconds = *seconds;
    } else if (name == "--date-picture") {
      if (value.empty()) return R::failure("--date-picture must not be empty");
      options.datePicture = std::string(value);
    } else if (name == "--backup-dir") {
      if (value.empty()) return R::failure("--backup-dir must not be empty");
      options.backupDir = std::filesystem::path(std::string(value));
    } else if (name == "--backup-keep") {
      auto keep = parseInt(value, 1, 100000);
      if (!keep) return R::failure("--backup-keep wants a count from 1 to 100000");
      options.backupKeep = static_cast<std::size_t>(*keep);
    } else if (name == "--chat-salt") {
      options.chatSalt = std::string(value);
    } else if (name == "--limit") {
      if (auto error = setLimit(options.limits, value)) return R::failure(*error);
    } else {
      return R::failure("unknown option " + std::string(name));
    }
  }
  return options;
}

std::filesystem::path dataDirOf(const ZoneOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  return defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path defaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "qinglan-zone";
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "qinglan-zone";
  return std::filesystem::path("qinglan-zone-data");
}

std::filesystem::path defaultContentDir(const std::filesystem::path& programDir) {
  std::error_code ec;
  auto beside = programDir / "zone-content";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  // Installed: bin/qinglan-zone and share/qinglan/zone-content.
  auto installed = programDir.parent_path() / "share" / "qinglan" / "zone-content";
  if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal();
  return std::filesystem::path(QINGLAN_ZONE_SOURCE_CONTENT);
}

std::filesystem::path programDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

}  // namespace qinglan::zone
