// qinglan-zone: the local practice zone. Serves until Ctrl-C or SIGTERM,
// then saves every character and ends.

#include <signal.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "zone/ledger.h"
#include "zone/zone.h"

int main(int argc, char** argv) {
  using namespace qinglan::zone;
  std::vector<std::string_view> args(argv + 1, argv + argc);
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
