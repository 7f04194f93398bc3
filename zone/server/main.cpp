// qinglan-zone: the local practice zone. Serves until Ctrl-C or SIGTERM,
// then saves every character and ends.

#include <signal.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "zone/game/operator_commands.h"
#include "zone/server/operator_socket.h"
#include "zone/server/zone.h"
#include "zone/storage/database_backup.h"
#include "zone/storage/ledger.h"
#include "zone/storage/zone_store.h"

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

// qinglan-zone op WORDS... [--data DIR]: through the running zone's
// control socket, else on the stopped zone's database.
int operatorCommand(const std::vector<std::string_view>& args) {
  using namespace qinglan::zone;
  std::vector<std::string> words;
  std::size_t at = 1;
  for (; at < args.size() && !args[at].starts_with("--"); ++at) words.emplace_back(args[at]);
  auto options =
      parseZoneOptions(std::vector<std::string_view>(args.begin() + static_cast<std::ptrdiff_t>(at), args.end()));
  if (!options) {
    std::cerr << "qinglan-zone: " << options.error() << '\n';
    return 2;
  }
  if (words.empty() || words[0] == "help") {
    std::cout << operatorHelp();
    return 0;
  }
  const std::filesystem::path dataDir = dataDirOf(*options);
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  if (auto answer = askRunningZone(dataDir, line)) {
    std::cout << *answer;
    return 0;
  }
  auto lock = DataFolderLock::take(dataDir);
  if (!lock) {
    std::cerr << "qinglan-zone: " << lock.error() << ", but its operator socket does not answer\n";
    return 1;
  }
  const qinglan::DateTime now = qinglan::SystemClock().now();
  if (words[0] == "ledger") {
    logOperatorAction(dataDir, words, now);
    return runLedgerCheck(dataDir, std::cout, std::cerr);
  }
  auto store = ZoneStore::open(dataDir);
  if (!store) {
    std::cerr << "qinglan-zone: " << store.error() << '\n';
    return 1;
  }
  auto answer = storeCommand(*store, words, now);
  if (!answer) {
    std::cerr << "qinglan-zone: " << words[0] << " needs the running zone (none runs on " << dataDir.string() << ")\n"
              << operatorHelp();
    return 1;
  }
  logOperatorAction(dataDir, words, now);
  std::cout << *answer;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qinglan::zone;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "backup" || args[0] == "restore")) return databaseCommand(args);
  if (!args.empty() && args[0] == "op") return operatorCommand(args);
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
