#pragma once
// The whole practice zone in one object: content, store, game port, web
// port, the io thread and the cultivation ticks. The program makes one from
// the command line; tests make one on free ports with their own clock and
// random source, and drive the ticks themselves.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "protocol/clock.h"
#include "protocol/random.h"
#include "protocol/result.h"
#include "zone/connection/zone_options.h"
#include "zone/rules/character.h"
#include "zone/server/game_server.h"
#include "zone/storage/sqlite_db.h"

namespace qinglan::zone {

struct ZoneSetup {
  ZoneOptions options;
  const Clock* clock = nullptr;  // none: the system clock
  Random* random = nullptr;      // none: a system random source; used on the io thread only
  std::ostream* log = nullptr;   // none: stderr
  bool autoTick = true;          // false: only tickNow() runs cultivation rounds
  ZoneLimits limits;             // the program copies the command line's
  // Sees the JSON text of every message sent, on the io thread (tests record
  // the client's fuzzing corpus with it).
  std::function<void(std::string_view json)> messageTap;
  const WriteFaults* faults = nullptr;  // test seam: where the database's writes fail
};

struct TickStats {
  std::size_t players = 0;
  std::size_t battles = 0;
  std::chrono::nanoseconds cpu{0};  // io-thread CPU time of the round
};

class Zone {
 public:
  static Result<std::unique_ptr<Zone>> start(ZoneSetup setup);
  ~Zone();
  Zone(const Zone&) = delete;
  Zone& operator=(const Zone&) = delete;

  int gamePort() const;
  int httpPort() const;
  const std::filesystem::path& dataDir() const;

  // Runs one cultivation round on the io thread and waits for it.
  TickStats tickNow();
  // Copies of the signed-in characters as the game holds them now, taken on
  // the io thread: what a test holds against the rules.
  std::vector<Character> onlineCharacters();
  // How many requests the game has taken so far: a test that counts what it
  // sent knows when all of it has been handled.
  std::uint64_t requestsRead();
  // Closes both ports, saves every character and ends the threads.
  void stop();

 private:
  struct Parts;
  explicit Zone(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace qinglan::zone
