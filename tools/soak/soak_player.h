#pragma once
// One simulated player of the soak: an account of its own from an address
// of its own, signed in over the tests' wire client, sending every kind of
// request with values a player would send (and now and then one a broken
// client would), and answering what other players ask of it: trades,
// proposals, dual cultivation.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "protocol/clock.h"
#include "support/zone_client.h"
#include "zone/content/game_data.h"
#include "zone/rules/character.h"

namespace qinglan::soak {

using Rng = std::mt19937_64;

// What every player knows: the zone's content and everyone's names.
struct PlayWorld {
  const zone::GameData& data;
  std::vector<std::string> names;
};

// Counts of a run, summed over its players.
struct PlayTally {
  long long actions = 0;
  long long answers = 0;  // messages the zone sent
  long long signIns = 0;
  long long tradesSettled = 0;            // "交易成功" notices: each trade tells both sides
  std::map<std::string, long long> sent;  // by request type
};

class SoakPlayer {
 public:
  SoakPlayer(int index, const Clock& clock);

  const std::string& name() const { return name_; }
  const std::string& account() const { return account_; }
  bool online() const { return client_ != nullptr; }

  // Connects and signs in, registering and creating the character the
  // first time. A fault text when the zone lost what it had confirmed
  // (an account, a character), else empty; `online()` says whether it got in.
  std::string enter(int gamePort, PlayTally& tally);
  void leave() { client_.reset(); }

  // One request of a random kind.
  void act(Rng& rng, const PlayWorld& world, PlayTally& tally);
  // Reads what has arrived without waiting and answers what asks for an
  // answer; goes offline when the zone closed the connection.
  void react(Rng& rng, PlayTally& tally);
  int fd() const { return client_ ? client_->fd() : -1; }

 private:
  void send(const std::string& type, const std::vector<std::string>& fields, PlayTally& tally);
  std::vector<std::string> fieldsFor(const std::string& type, Rng& rng, const PlayWorld& world);
  // A slot the player last saw filled (and `wanted`), now and then another.
  std::string slot(Rng& rng, const std::function<bool(const zone::ItemRecord&)>& wanted = {});
  std::string offer(Rng& rng);
  void remember(const std::string& bagData);

  const Clock& clock_;
  int index_;
  std::string account_;
  std::string password_;
  std::string name_;
  std::string address_;
  std::string machine_;
  bool registered_ = false;  // the zone said so
  bool created_ = false;     // the zone said so
  zone::Bag bag_{};          // as the zone last showed it
  std::unique_ptr<test::ZoneClient> client_;
};

}  // namespace qinglan::soak
