#pragma once
// The game protocol of the zone without sockets: requests in, messages out.
// Runs on one thread (the game's io thread). Password hashing is the one
// slow step; it leaves as an AuthJob for a worker and comes back through
// authFinished, so the game thread never waits on it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "protocol/clock.h"
#include "protocol/random.h"
#include "zone/connection/online_registry.h"
#include "zone/connection/password_hash.h"
#include "zone/connection/zone_log.h"
#include "zone/content/game_data.h"
#include "zone/game/meeting.h"
#include "zone/game/teams.h"
#include "zone/game/world.h"
#include "zone/rules/character.h"
#include "zone/rules/item_actions.h"
#include "zone/rules/trade.h"
#include "zone/storage/zone_store.h"

namespace qinglan::zone {

class GameRequest;

using ConnectionId = std::uint64_t;

struct Outgoing {
  ConnectionId to = 0;
  std::string json;
};

struct AuthJob {
  enum class Kind { Login, Register, ChangePassword };
  Kind kind = Kind::Login;
  ConnectionId connection = 0;
  std::string account;
  std::string accountKey;
  std::string password;
  std::string machineCode;
  std::string storedHash;  // login: what to verify against
  std::int64_t accountId = 0;
  std::string resetHash;  // login: a host's one-time code, while valid
};

struct AuthResult {
  bool passwordMatches = false;   // login
  bool resetCodeMatches = false;  // login: the password is the host's one-time code
  std::string newHash;            // registration and password change
};

// The slow part of an AuthJob, safe on any thread.
AuthResult runAuthJob(const AuthJob& job, int iterations);

struct Reply {
  std::vector<Outgoing> messages;
  std::optional<AuthJob> auth;
  void add(ConnectionId to, std::string json) { messages.push_back({to, std::move(json)}); }
};

// Cultivation rounds write each online character's progress to the
// database once in so many rounds, a share of the players every round;
// signing out, item changes and stopping the zone write at once.
inline constexpr int kProgressSaveRounds = 6;

struct ZoneGameSettings {
  int tickSeconds = 10;
  std::string chatSalt = "青岚";
  int kdfIterations = kDefaultKdfIterations;
  int progressSaveRounds = kProgressSaveRounds;
};

struct TickReport {
  std::size_t players = 0;
  std::size_t battles = 0;
};

class ZoneGame : private PlayerDirectory {
 public:
  ZoneGame(const GameData& data, ZoneStore& store, OnlineRegistry& online, const Clock& clock, Random& random,
           ZoneLog& log, ZoneGameSettings settings);

  Reply connected(ConnectionId id, const std::string& peerIp);
  // One deciphered request. Unparsable or unknown requests give no reply.
  Reply request(ConnectionId id, std::string_view jsonText);
  Reply authFinished(const AuthJob& job, const AuthResult& result);
  // Saves the character and signs the player out; what the other players
  // hear of it (a team losing a member, a trade partner the trade's end)
  // comes back.
  Reply disconnected(ConnectionId id);
  // One cultivation round for every signed-in character.
  Reply tick(TickReport* report = nullptr);
  void saveAll();

  // Who follows a leader into a run; the zone's own teams unless replaced.
  void setTeamRoster(const TeamRoster* roster) { world_.setTeamRoster(roster); }

  std::size_t connections() const { return sessions_.size(); }
  std::size_t playersOnline() const { return players_.size(); }
  std::vector<Character> onlineCharacters() const;
  // Requests taken so far, answered or not.
  std::uint64_t requestsRead() const { return requestsRead_; }

  // A command of the zone's host (operator_game.cpp): the answer to
  // print; what it tells players goes into `reply`.
  std::string operatorCommand(const std::vector<std::string>& words, Reply& reply);
  // The content behind the game's reference was replaced (the host's
  // reload): what was taken from it at the start follows.
  void contentReloaded();

 private:
  struct Session {
    std::string peerIp;
    std::string accountKey;  // empty while not signed in
    std::string passwordDigest;
    std::string resetHash;         // signed in with a host's one-time code: its hash
    bool resetNoticeOwed = false;  // told with the game screen's first header
  };
  struct Player {
    std::string account;
    std::int64_t accountId = 0;
    ConnectionId connection = 0;
    std::optional<Character> character;
    unsigned saveTurn = 0;      // the round, modulo progressSaveRounds, that writes its progress
    bool itemsUnsaved = false;  // a battle wore its treasures since its items were last written
  };
  using Request = GameRequest;

  // Banned by the host: the account, or the session's address.
  bool shutOut(const Session& session, std::string_view accountKey);
  // Signed out with 下线 and the reason.
  void signOff(ConnectionId id, std::string_view why, Reply& reply);
  Reply login(ConnectionId id, const Request& r);
  Reply registration(ConnectionId id, const Request& r);
  Reply finishLogin(const AuthJob& job, const AuthResult& result);
  Reply finishRegistration(const AuthJob& job, const AuthResult& result);
  void signOut(ConnectionId id, Reply& reply);
  Reply play(ConnectionId id, const Request& r);
  Reply createCharacter(ConnectionId id, Player& p, const Request& r);
  Reply characterRequest(ConnectionId id, Character& c, const Request& r);
  // Written as memory holds it (sign-out, the rounds' drops); a failure
  // is logged and the next write carries the change.
  void save(Character& c);
  // Runs `change` on the character and keeps what it did only once it is
  // stored, with its ledger rows (cause `why`). When storing fails the
  // character is as before and the outcome says `failure`, unchanged.
  ActionOutcome commitAction(Character& c, std::string_view why, std::string_view failure,
                             const std::function<ActionOutcome()>& change);
  // The town's services: the registry office and the tomb.
  Reply townService(ConnectionId id, Character& c, const Request& r);
  Reply rename(ConnectionId id, Character& c, const std::string& newName);
  Reply changePassword(ConnectionId id, Character& c, const Request& r);
  // Signed in with a host's one-time code that is still outstanding: the
  // office takes one new password at any hour and without its fee.
  bool holdsResetCode(ConnectionId id) const;
  long long passwordFee(ConnectionId id) const;
  Reply finishPasswordChange(const AuthJob& job, const AuthResult& result);
  Reply exploreTomb(ConnectionId id, Character& c);
  // 法宝_强化_修理 at the forge.
  Reply forge(ConnectionId id, Character& c, const Request& r);
  // Skills, teams and sects (social_game.cpp).
  static bool isSocialRequest(std::string_view type);
  Reply socialRequest(ConnectionId id, Character& c, const Request& r);
  Reply teamRequest(ConnectionId id, Character& c, const Request& r);
  Player* playerNamed(std::string_view name);
  // 队伍数据 to each of these characters that is online.
  void sendTeams(Reply& reply, const std::vector<std::int64_t>& characters);
  // Trading with another signed-in player: 交易申请, 交易_是否同意, 交易_确认,
  // 交易_结算, 交易_退出.
  Reply trade(ConnectionId id, Character& c, const Request& r);
  Reply settleTrade(TradeBook::Trade& trade);
  // The 交易凭证 the applicant needs (trade_voucher_game.cpp): what to tell
  // one who has none; taking it when the trade opens, false (both told
  // why) when it cannot be taken.
  std::optional<std::string> tradeVoucherMissing(const Character& applicant) const;
  bool payTradeVoucher(Player& applicant, ConnectionId answerer, Reply& reply);
  // Ends the account's trade; its partner gets 交易失败 with the text.
  void endTrade(const std::string& accountKey, std::string_view partnerText, Reply& reply);
  // 炼丹 in the alchemy room and the mine's 挖矿游戏.
  Reply alchemy(ConnectionId id, Character& c, const Request& r);
  Reply claimMine(ConnectionId id, Character& c, const Request& r);
  std::optional<OnlinePlayer> online(std::int64_t characterId) override;
  std::optional<OnlinePlayer> named(std::string_view name) override;
  std::vector<OnlinePlayer> everyone() override;
  // The indexes below follow a player's character in and out.
  void indexCharacter(Player& p);
  void unindexCharacter(const Player& p);
  void send(Reply& reply, WorldReply world);

  const GameData& data_;
  ZoneStore& store_;
  OnlineRegistry& online_;
  const Clock& clock_;
  Random& random_;
  ZoneLog& log_;
  ZoneGameSettings settings_;
  SessionSecret secret_;
  std::unordered_map<ConnectionId, Session> sessions_;
  std::map<std::string, Player> players_;  // by account key
  // The players with a character, by its id: the world finds one without a
  // pass over everyone.
  std::unordered_map<std::int64_t, Player*> byCharacter_;
  // The same by the name's key (nameKey): the one name lookup, without a
  // pass over everyone that keys each name again.
  std::unordered_map<std::string, Player*> byName_;
  unsigned rounds_ = 0;
  std::uint64_t requestsRead_ = 0;
  unsigned nextSaveTurn_ = 0;
  std::unordered_map<std::int64_t, std::int64_t> tombVisits_;  // character id → last reward, in seconds
  Teams teams_;
  TradeBook trades_;
  World world_;  // after everything it reads
  Meeting meeting_;
};

}  // namespace qinglan::zone
