#pragma once
// Players meeting players: the arena's five places, duels by 道号, marriage
// and dual cultivation. Lives on the game thread beside the world; ZoneGame
// hands it the requests below and tells it who signs in and out.
//
// Costs (a 战术 for a duel, a 婚书 or 休书 and stones) are taken on a copy
// of the character, written with the partnership in one transaction, and
// only then kept in memory.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/clock.h"
#include "protocol/random.h"
#include "zone/connection/zone_log.h"
#include "zone/content/game_data.h"
#include "zone/game/world.h"
#include "zone/rules/character.h"
#include "zone/storage/meeting_store.h"
#include "zone/storage/zone_store.h"

namespace qinglan::zone {

// The places' keys in order: "榜一" … "榜五".
inline constexpr std::array<std::string_view, 5> kArenaPlaces = {"榜一", "榜二", "榜三", "榜四", "榜五"};

class Meeting {
 public:
  Meeting(const GameData& data, ZoneStore& store, const Clock& clock, Random& random, ZoneLog& log,
          PlayerDirectory& players);

  static bool handles(std::string_view requestType);
  // value: the request's one field (对象, 道号 or 是否同意), empty for none.
  WorldReply request(std::uint64_t connection, Character& c, std::string_view requestType, std::string_view value);
  // Ends dual cultivation that is due.
  WorldReply tick();
  // The partner's name onto the character.
  void signedIn(Character& c);
  // Questions waiting on or from the character lapse.
  void signedOut(const Character& c);
  // A new 道号 reaches the partner who is signed in (the arena looks names
  // up by character).
  void renamed(const Character& c);
  // The extra cultivation of a round that brought `gained`, while dual
  // cultivation lasts; the caller adds it as any other gain.
  long long dualBonus(const Character& c, long long gained) const;
  // "双修" while the character cultivates with its partner.
  std::optional<std::string> dualState(std::int64_t characterId) const;
  // Whether the world holds the character in a run: dual cultivation and
  // runs exclude each other.
  void setRunHeld(std::function<bool(std::int64_t)> held) { runHeld_ = std::move(held); }

  bool ready() const { return meetingStore_.ready(); }

 private:
  std::int64_t now() const;
  void refuse(WorldReply& out, std::uint64_t to, std::string_view kind, std::string_view text) const;
  // Writes the characters and whatever else in one transaction.
  // `why`: the ledger's cause.
  bool commit(std::initializer_list<const Character*> characters, std::string_view why,
              const std::function<bool()>& alsoInside = {});

  // Arena and duels (meeting_arena.cpp).
  void arenaRanking(std::uint64_t to, WorldReply& out);
  void challengePlace(std::uint64_t to, Character& c, const std::string& place, WorldReply& out);
  void duel(std::uint64_t to, Character& c, const std::string& name, WorldReply& out);

  // Marriage and dual cultivation (meeting_marriage.cpp).
  void propose(std::uint64_t to, Character& c, const std::string& name, WorldReply& out);
  void answerProposal(std::uint64_t to, Character& c, bool agreed, WorldReply& out);
  void partWays(std::uint64_t to, Character& c, WorldReply& out);
  void inviteDual(std::uint64_t to, Character& c, WorldReply& out);
  void answerDual(std::uint64_t to, Character& c, bool agreed, WorldReply& out);

  const GameData& data_;
  ZoneStore& store_;
  MeetingStore meetingStore_;
  const Clock& clock_;
  Random& random_;
  ZoneLog& log_;
  PlayerDirectory& players_;

  std::map<std::int64_t, std::int64_t> partners_;  // both ways
  // The proposal the asked player was shown, until they answer it or
  // leave: no other takes its place meanwhile, so an answer always
  // belongs to the question on the screen.
  struct Proposal {
    std::int64_t suitor = 0;
    bool lapsed = false;  // the suitor has signed out since
  };
  std::map<std::int64_t, Proposal> proposals_;          // asked → shown proposal
  std::map<std::int64_t, std::int64_t> lastChallenge_;  // zone seconds of each one's last arena bout
  std::map<std::int64_t, std::int64_t> dualInvites_;    // asked → asking
  std::map<std::int64_t, std::int64_t> dualUntil_;      // zone seconds, both partners
  std::function<bool(std::int64_t)> runHeld_;
};

}  // namespace qinglan::zone
