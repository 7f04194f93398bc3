#pragma once
// The world of the zone: training runs at the places of the continent and
// the tribulation, the two bosses, the sect wars and the script check. It
// lives on the game thread beside ZoneGame, which hands it the requests
// below and finds the signed-in characters for it.
//
// Every change of stones and items (a run's result, a boss's rewards) is
// made on copies and written in one transaction; only then do the
// characters in memory take the copies.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/clock.h"
#include "protocol/random.h"
#include "zone/connection/zone_log.h"
#include "zone/content/game_data.h"
#include "zone/rules/character.h"
#include "zone/storage/world_store.h"
#include "zone/storage/zone_store.h"

namespace qinglan::zone {

struct WorldOut {
  std::uint64_t to = 0;  // the connection
  std::string json;
};
using WorldReply = std::vector<WorldOut>;

struct OnlinePlayer {
  Character* character = nullptr;
  std::uint64_t connection = 0;
};

// The signed-in characters, as the game keeps them.
class PlayerDirectory {
 public:
  virtual ~PlayerDirectory() = default;
  virtual std::optional<OnlinePlayer> online(std::int64_t characterId) = 0;
  // By 道号, whatever its case; nothing for an empty name.
  virtual std::optional<OnlinePlayer> named(std::string_view name) = 0;
  virtual std::vector<OnlinePlayer> everyone() = 0;
};

// Characters changed on copies, written as one change (cause `why`) with
// whatever `alsoInside` writes; the originals, still unchanged in memory
// where the directory finds them, tell the ledger what the change did.
bool commitCopies(ZoneStore& store, PlayerDirectory& players, const std::vector<const Character*>& copies,
                  std::string_view why, const std::function<bool()>& alsoInside);

// Who follows a team leader into a run. The team feature fills it; without
// one every run is a solo run.
class TeamRoster {
 public:
  virtual ~TeamRoster() = default;
  virtual std::vector<std::int64_t> membersLedBy(std::int64_t leaderCharacterId) const = 0;
};

// What holds a character outside the world's own runs (dual cultivation):
// its state ("双修"), or nothing when free.
using OutsideActivity = std::function<std::optional<std::string>(std::int64_t characterId)>;

// Whole seconds since a fixed day, for durations on the zone's clock.
std::int64_t zoneSeconds(const DateTime& at);

inline constexpr std::string_view kIdleState = "云游";
inline constexpr std::string_view kMemberState = "队员";
inline constexpr std::string_view kSectWarState = "宗门战";

class World {
 public:
  World(const GameData& data, ZoneStore& store, const Clock& clock, Random& random, ZoneLog& log,
        PlayerDirectory& players);

  void setTeamRoster(const TeamRoster* roster) { teams_ = roster; }
  void setOutsideActivity(OutsideActivity activity) { outside_ = std::move(activity); }

  // The request types answered here.
  static bool handles(std::string_view requestType);
  // 人物属性 carrying the code of a raised script check lifts it; any other
  // code, or none, leaves it raised.
  void answerScriptCheck(const Character& c, std::string_view code);
  // value: the request's one field (副本名称, BOSS名 or 数据).
  WorldReply request(std::uint64_t connection, Character& c, std::string_view requestType, std::string_view value);
  // The game's round: sect wars that are due end; messages left by
  // sign-outs go out.
  WorldReply tick();
  // The character's run ends without a result; a leader's members are freed.
  void signedOut(const Character& c);
  // After a change of teams: those of the characters following a leader
  // whose team they no longer are in leave the run with nothing.
  WorldReply teamsChanged(const std::vector<std::int64_t>& characters);

  // "云游" when idle, else the place, "队员" or "宗门战".
  std::string activityOf(std::int64_t characterId) const;
  // Whether a run, a member's place in one or a sect war holds the character.
  bool holdsRun(std::int64_t characterId) const { return runs_.contains(characterId); }
  bool ready() const { return worldStore_.ready(); }

 private:
  struct Run {
    std::string state;  // the place, "队员" or "宗门战"
    std::string place;
    std::int64_t endsAt = 0;
    std::int64_t leader = 0;            // a member's leader
    std::vector<std::int64_t> members;  // a leader's members
  };
  struct Fighter {
    std::int64_t characterId = 0;
    std::string sect;
    long long power = 0;
  };
  struct War {
    std::int64_t endsAt = 0;
    std::string defender;  // the sect holding the place, if any
    std::vector<Fighter> fighters;
  };
  struct CheckCount {
    int runs = 0;
    std::string code;  // drawn when the check is raised; empty before
  };
  // A run's or a boss's gains for one character.
  struct Gain {
    long long stones = 0;
    long long cultivation = 0;
    std::vector<std::pair<int, long long>> items;
  };
  struct Settled {
    bool realmRose = false;
    bool itemsAdded = false;
    bool itemsLost = false;
  };

  std::int64_t now() const;
  void refuse(WorldReply& out, std::uint64_t to, std::string_view text) const;
  // The state that keeps the character from a run: the world's own or one
  // from outside (dual cultivation); nothing when free.
  std::optional<std::string> heldBy(std::int64_t characterId) const;
  // Whether the place takes the character; a member of a team is judged
  // beside its leader (a sect's grounds take only the leader's sect).
  bool admits(const TrainingPlace& place, const Character& c, const Character* leader) const;
  // The members of the leader's team that may follow into the place now.
  void takeMembers(const Character& leader, const TrainingPlace& place, Run& run, WorldReply& out);
  Gain rollItems(const std::vector<WorldGrant>& grants);
  Settled settle(Character& c, const Gain& gain) const;
  std::string gainText(const Gain& gain, const Settled& settled) const;
  // Writes the characters in one transaction; false (nothing kept) on failure.
  // `why`: the ledger's cause.
  bool commit(const std::vector<const Character*>& characters, std::string_view why,
              const std::function<bool()>& alsoInside = {});

  // Runs and the script check (world.cpp).
  bool scriptCheckHolds(const Character& c, std::uint64_t to, WorldReply& out);
  // Counts a run toward the character's script check.
  void countRun(std::int64_t characterId) { ++checks_[characterId].runs; }
  void enterRun(std::uint64_t to, Character& c, const std::string& name, WorldReply& out);
  void collectRun(std::uint64_t to, Character& c, const std::string& name, WorldReply& out);
  void finishTribulation(std::uint64_t to, Character& c, WorldReply& out);
  bool tribulationReady(const Character& c) const;

  // Bosses (world_boss.cpp).
  BossRow bossNow(const BossRule& rule);
  void bossHealth(std::uint64_t to, const Character& c, const std::string& name, WorldReply& out);
  void challengeBoss(std::uint64_t to, Character& c, const std::string& name, WorldReply& out);
  // Rewards and the boss's time away in one transaction, then the bar, the
  // last blow's notice and the rewards' notices; false when it failed.
  bool bossFalls(const BossRule& rule, std::vector<DamageRow> tally, const WorldOut& blow, WorldReply& out);
  void showBossToWatchers(const BossRule& rule, const BossRow& row, WorldReply& out);
  void watch(std::int64_t characterId, const std::string& boss);
  void stopWatching(std::int64_t characterId);

  // Sect wars (world_sect_war.cpp).
  void seize(std::uint64_t to, Character& c, const std::string& place, WorldReply& out);
  void endDueWars(WorldReply& out);
  void sectData(std::uint64_t to, const Character& c, WorldReply& out);

  const GameData& data_;
  ZoneStore& store_;
  WorldStore worldStore_;
  const Clock& clock_;
  Random& random_;
  ZoneLog& log_;
  PlayerDirectory& players_;
  const TeamRoster* teams_ = nullptr;
  OutsideActivity outside_;

  std::map<std::int64_t, Run> runs_;  // busy characters only
  std::map<std::int64_t, CheckCount> checks_;
  // The boss whose health a character sees, and each boss's watchers: a hit
  // reaches its watchers without a pass over everyone.
  std::map<std::int64_t, std::string> watching_;
  std::map<std::string, std::set<std::int64_t>> watchers_;
  std::map<std::pair<std::int64_t, std::string>, std::int64_t> lastHit_;
  std::map<std::string, War> wars_;  // by place
  WorldReply pending_;
};

}  // namespace qinglan::zone
