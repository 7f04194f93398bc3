#pragma once
// The pieces of a fuzzing run. Internal to tools/zone_fuzz.

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "protocol/wire_codec.h"
#include "zone_fuzz/raw_socket.h"
#include "zone_fuzz/zone_fuzz.h"

namespace qinglan::fuzz {

using Rng = std::mt19937_64;

inline std::size_t pick(Rng& rng, std::size_t low, std::size_t high) {
  return std::uniform_int_distribution<std::size_t>(low, high)(rng);
}
inline bool chance(Rng& rng, int percent) { return static_cast<int>(pick(rng, 0, 99)) < percent; }

// Bytes of every kind: printable, UTF-8, GBK-like, control, NUL.
std::string randomBytes(Rng& rng, std::size_t length);
// A text a field might plausibly hold, or a nasty one.
std::string randomFieldText(Rng& rng);

// One connection to the game port; the packs it sent go into the report.
void fuzzGameConnection(const FuzzOptions& options, const WireCodec& codec, Rng& rng, FuzzReport& report);
// One connection to the web port.
void fuzzWebConnection(const FuzzOptions& options, Rng& rng, FuzzReport& report);

// The fuzzer's own signed-in players, kept for the whole run.
struct PlayerSession;
struct PlayerSessions {
  PlayerSessions();
  ~PlayerSessions();
  PlayerSessions(PlayerSessions&&) noexcept;
  std::vector<std::unique_ptr<PlayerSession>> list;
};
// Registers (on a zone's first run) and signs in options.players accounts.
PlayerSessions signInPlayers(const FuzzOptions& options, const WireCodec& codec, FuzzReport& report);
// A burst of every request type, with real credentials, on one of them.
void fuzzSignedIn(PlayerSessions& sessions, const WireCodec& codec, Rng& rng, FuzzReport& report);

// An honest client's first steps; the failure text, or empty.
std::string probeGame(const FuzzOptions& options, const WireCodec& codec);
std::string probeWeb(const FuzzOptions& options);

}  // namespace qinglan::fuzz
