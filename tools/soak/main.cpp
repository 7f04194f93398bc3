// qinglan-soak: runs the real qinglan-zone for a while against hundreds of
// simulated players, kills it at seeded moments, takes backups while it
// runs, and checks the database, the ledger and every backup. Exit status 0
// when nothing was found.

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "protocol/text.h"
#include "soak/soak.h"
#include "zone/connection/zone_options.h"

namespace {

const char* kUsage =
    "usage: qinglan-soak [--seconds 60] [--players 100] [--seed 1] [--tick 1] [--rate ACTIONS_PER_S]\n"
    "                    [--kill-every 20] [--backup-every 10] [--progress-every 300]\n"
    "                    [--game PORT] [--http PORT] [--dir DIR] [--zone PATH] [--content DIR] [--keep]\n"
    "  --kill-every and --backup-every are average seconds (0: never); --dir is kept when given, when\n"
    "  --keep is given, or when a fault was found (the folder holds the zone's log and data).\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace qinglan;
  namespace fs = std::filesystem;
  soak::SoakOptions options;
  options.zoneProgram = zone::programDirectory() / "qinglan-zone";
  options.contentDir = QINGLAN_ZONE_CONTENT_DIR;
  bool keep = false;
  bool ownDir = true;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view name = args[i];
    if (name == "--help" || name == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (name == "--keep") {
      keep = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      std::cerr << "qinglan-soak: " << name << " needs a value\n" << kUsage;
      return 2;
    }
    const std::string_view value = args[++i];
    const std::optional<long long> parsed = decimalNumber(value);
    const bool isNumber = parsed.has_value();
    const long long n = parsed.value_or(0);
    if (name == "--dir") {
      options.workDir = std::string(value);
      ownDir = false;
    } else if (name == "--zone") {
      options.zoneProgram = std::string(value);
    } else if (name == "--content") {
      options.contentDir = std::string(value);
    } else if (isNumber && name == "--seconds") {
      options.duration = std::chrono::seconds(n);
    } else if (isNumber && name == "--players" && n >= 1 && n <= 20000) {
      options.players = static_cast<int>(n);
    } else if (isNumber && name == "--seed") {
      options.seed = static_cast<std::uint64_t>(n);
    } else if (isNumber && name == "--tick" && n >= 1) {
      options.tickSeconds = static_cast<int>(n);
    } else if (isNumber && name == "--rate" && n >= 1) {
      options.actionsPerSecond = static_cast<double>(n);
    } else if (isNumber && name == "--kill-every") {
      options.killEvery = std::chrono::seconds(n);
    } else if (isNumber && name == "--backup-every") {
      options.backupEvery = std::chrono::seconds(n);
    } else if (isNumber && name == "--progress-every" && n >= 1) {
      options.progressEvery = std::chrono::seconds(n);
    } else if (isNumber && name == "--game" && n <= 65535) {
      options.gamePort = static_cast<int>(n);
    } else if (isNumber && name == "--http" && n <= 65535) {
      options.httpPort = static_cast<int>(n);
    } else {
      std::cerr << "qinglan-soak: cannot use " << name << " " << value << "\n" << kUsage;
      return 2;
    }
  }
  if (ownDir) {
    std::string pattern = (fs::temp_directory_path() / "qinglan-soak-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::cerr << "qinglan-soak: cannot make a folder in " << fs::temp_directory_path() << '\n';
      return 1;
    }
    options.workDir = pattern;
  }
  options.print = [](std::string_view line) { std::cout << line << std::endl; };

  const soak::SoakReport report = soak::runSoak(options);
  std::cout << (report.ok() ? "soak ok:" : "soak FAILED:") << '\n';
  for (const std::string& line : report.summary()) std::cout << "  " << line << '\n';
  if (!report.ok()) {
    std::cout << "replay: " << argv[0] << " --seed " << options.seed << " --players " << options.players
              << " --seconds " << options.duration.count() << " --tick " << options.tickSeconds << " --kill-every "
              << options.killEvery.count() << " --backup-every " << options.backupEvery.count();
    if (options.actionsPerSecond > 0) std::cout << " --rate " << static_cast<long long>(options.actionsPerSecond);
    std::cout << "\nthe zone's log and data are in " << options.workDir.string() << std::endl;
  } else if (ownDir && !keep) {
    std::error_code ec;
    fs::remove_all(options.workDir, ec);
  }
  return report.ok() ? 0 : 1;
}
