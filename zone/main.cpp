// qinglan-zone: the local practice zone. Serves until Ctrl-C or SIGTERM,
// then saves every character and ends.

#include <signal.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "zone/database_backup.h"
#include "zone/ledger.h"
#include "zone/zone.h"
#include "zone/zone_store.h"

namespace {

// qinglan-zone backup|restore FILE [--data DIR]
int databaseCommand(const std::vector<std::string_view>& args) {
  using namespace qinglan::zone;
  if (args.size() < 2 || args[1].empty() || args[1].front() == '-') {
    std::cerr << "qinglan-zone: " << args[0] << " needs a FILE\n" << zoneUsage();
    return 2;
  }
  const std::filesystem::path file{std::string(args[1])};
  auto options = parseZoneOptions(std::vector<std::string_view>(args.begin() + 2, args.end()));
  if (!options) {
    std::cerr << "qinglan-zone: " << options.error() << '\n';
    return 2;
  }
  const std::filesystem::path dataDir = dataDirOf(*options);
  if (args[0] == "backup") {
    auto made = backupDatabase(dataDir, file);
    if (!made) {
      std::cerr << "qinglan-zone: backup failed: " << made.error() << '\n';
      return 1;
    }
    std::cout << "backed up " << (dataDir / ZoneStore::kFileName).string() << " to " << made->string() << '\n';
    return 0;
  }
  auto replaced = restoreDatabase(dataDir, file, qinglan::SystemClock().now());
  if (!replaced) {
    std::cerr << "qinglan-zone: restore refused: " << replaced.error() << '\n';
    return 1;
  }
  std::cout << "restored " << file.string() << " into " << dataDir.string() << "; the database it replaced is "
            << replaced->string() << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qinglan::zone;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "backup" || args[0] == "restore")) return databaseCommand(args);
  auto options = parseZoneOptions(args);
  if (!options) {
    std::cerr << "qinglan-zone: " << options.error() << '\n' << zoneUsage();
    return 2;
  }
  if (options->helpAsked) {
    std::cout << zoneUsage();
    return 0;
  }
  if (options->checkLedger) return runLedgerCheck(dataDirOf(*options), std::cout, std::cerr);

  // Every thread the zone starts inherits this mask, so the signals wait
  // for sigwait below instead of landing on a worker.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  ZoneSetup setup;
  setup.options = *options;
  setup.limits = options->limits;
  auto zone = Zone::start(std::move(setup));
  if (!zone) {
    std::cerr << "qinglan-zone: error: " << zone.error() << '\n';
    return 1;
  }
  int received = 0;
  sigwait(&stopSignals, &received);
  (*zone)->stop();
  return 0;
}
