#pragma once
// A practice zone in the test process: free ports, a temporary data folder,
// a clock and random source the test drives, cheap password hashing, and
// the ticks only when the test asks.

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "protocol/json_document.h"
#include "support/temp_dir.h"
#include "support/zone_client.h"
#include "zone/content/game_data.h"
#include "zone/server/zone.h"

namespace qinglan::test {

inline const DateTime kTestDay{2024, 3, 15, 10, 0, 0};

std::filesystem::path zoneContentDir();

// A message's data, parsed; empty when no message came.
JsonDocument messageDoc(const std::optional<ZoneMessage>& m);
// The shipped content, loaded once.
const zone::GameData& shippedData();

class ZoneHarness {
 public:
  // Starts at once unless told not to (to change options or limits first).
  explicit ZoneHarness(bool startNow = true);
  ~ZoneHarness();

  // Starts (again) on free ports with the same data folder.
  void start();
  void stop();
  void restart() {
    stop();
    start();
  }

  zone::Zone& zone() { return *zone_; }
  int gamePort() const { return zone_->gamePort(); }
  int httpPort() const { return zone_->httpPort(); }

  // A connected client whose 连接 message has been read.
  std::unique_ptr<ZoneClient> connect();
  // Registered (machine n), signed in and with a character named `name`.
  std::unique_ptr<ZoneClient> player(const std::string& account, const std::string& name, int machine);
  // The same with the starter pack opened (more stones, a sword, a robe, a
  // manual, a rename card); its messages are dropped.
  std::unique_ptr<ZoneClient> starter(const std::string& account, const std::string& name, int machine);

  // What the zone logged so far; read only while it is stopped.
  std::string logText() const { return log_.str(); }

  ZoneTestClock clock{kTestDay};
  ZoneTestRandom random;
  zone::ZoneOptions options;
  zone::ZoneLimits limits;
  // Where the zone's database writes fail; None unless a test says.
  zone::WriteFaults faults{zone::WriteFault::None};

 private:
  TempDir data_;
  std::ostringstream log_;
  std::unique_ptr<zone::Zone> zone_;
};

}  // namespace qinglan::test
