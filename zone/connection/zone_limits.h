#pragma once
// What one address, one account or one slow client may take of the zone:
// connections, password checks, time to send a request, wrong guesses. The
// command line sets each with --limit NAME=VALUE; tests shrink them.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zone/connection/password_hash.h"

namespace qinglan::zone {

// Wrong guesses under one key (an address, an account, a chat user): the
// first few are free, then each waits twice as long as the one before, up
// to a ceiling. A quiet spell of `memory` forgets them.
struct FailureDelayPolicy {
  int freeFailures = 5;
  std::chrono::milliseconds firstDelay{1000};
  std::chrono::milliseconds maxDelay{30000};
  std::chrono::seconds memory{900};

  // The wait that the n-th failure in a row imposes.
  std::chrono::milliseconds delayAfter(int failures) const;
};

struct ZoneLimits {
  // Game port.
  std::size_t maxConnections = 1024;
  std::size_t maxConnectionsPerAddress = 32;
  std::chrono::milliseconds packTimeout{5000};  // from a pack's first byte to its last
  std::size_t maxBody = 64 * 1024;              // far below what the header can carry
  std::size_t maxPendingOutput = 1024 * 1024;   // a client that does not read is let go
  std::size_t maxQueuedRequests = 32;           // while a sign-in is being checked

  // Accounts one machine code may register, and one address in a day (the
  // machine code is only the client's word).
  std::size_t accountsPerMachine = 1;
  std::size_t registrationsPerAddressPerDay = 10;

  // Sign-in and registration: the password hashing.
  int kdfIterations = kDefaultKdfIterations;
  std::size_t signInsPerAddress = 4;  // waiting or being checked
  std::size_t signInsPerAccount = 2;  // from addresses that never signed into it
  FailureDelayPolicy signInFailures{5, std::chrono::milliseconds(1000), std::chrono::milliseconds(30000),
                                    std::chrono::seconds(900)};

  // Web port.
  std::size_t webConnections = 512;
  std::size_t webConnectionsPerAddress = 64;
  std::chrono::milliseconds webHeadTimeout{5000};  // from the first byte to the end of the request
  std::chrono::milliseconds webKeepAlive{5000};    // an idle kept-alive connection waits this long
  std::size_t webMaxLine = 8192;
  std::size_t webMaxHead = 16384;
  std::size_t webMaxBody = 16384;
  std::size_t webWorkers = 4;
  std::size_t webDownloadsPerAddress = 4;  // client programs going out at once
  FailureDelayPolicy chatFailures{5, std::chrono::milliseconds(250), std::chrono::milliseconds(4000),
                                  std::chrono::seconds(900)};

  // Log: lines of one kind about one address.
  std::chrono::seconds logInterval{60};
  std::size_t logBurst = 5;
};

struct LimitInfo {
  std::string name;
  std::string value;  // the current value as the option takes it
  std::string meaning;
};

// Every limit that --limit can set, with its value in `limits`.
std::vector<LimitInfo> describeLimits(const ZoneLimits& limits);

// "NAME=VALUE": the error text, or nothing once the limit is set.
std::optional<std::string> setLimit(ZoneLimits& limits, std::string_view assignment);

}  // namespace qinglan::zone
