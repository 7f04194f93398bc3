#include "zone/game/zone_game.h"

#include <algorithm>

#include "protocol/text.h"
#include "protocol/timestamp_format.h"
#include "protocol/wire_codec.h"
#include "zone/connection/peer_address.h"
#include "zone/game/game_request.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/name_rules.h"
#include "zone/storage/character_commit.h"

namespace qinglan::zone {
namespace {

// A banned account or address signing in or registering.
constexpr std::string_view kShutOut = "大区主人已禁止此账号或地址进入本大区。";

// "2024-03-15 10:00:00": the picture's blank separates date and time.
std::string dateTimeText(const DateTime& at) { return formatTimestamp(at, "yyyy-MM-dd ", "HH:mm:ss", true); }

}  // namespace

AuthResult runAuthJob(const AuthJob& job, int iterations) {
  AuthResult result;
  if (job.kind != AuthJob::Kind::Login) {
    result.newHash = hashPassword(job.password, iterations);
  } else {
    result.passwordMatches = verifyPassword(job.password, job.storedHash);
    if (!result.passwordMatches && !job.resetHash.empty())
      result.resetCodeMatches = verifyPassword(job.password, job.resetHash);
  }
  return result;
}

ZoneGame::ZoneGame(const GameData& data, ZoneStore& store, OnlineRegistry& online, const Clock& clock, Random& random,
                   ZoneLog& log, ZoneGameSettings settings)
    : data_(data),
      store_(store),
      online_(online),
      clock_(clock),
      random_(random),
      log_(log),
      settings_(std::move(settings)),
      teams_(data_.social.teamSize),
      world_(data_, store_, clock_, random_, log_, *this),
      meeting_(data_, store_, clock_, random_, log_, *this) {
  world_.setTeamRoster(&teams_);
  world_.setOutsideActivity([this](std::int64_t id) { return meeting_.dualState(id); });
  meeting_.setRunHeld([this](std::int64_t id) { return world_.holdsRun(id); });
}

std::optional<OnlinePlayer> ZoneGame::online(std::int64_t characterId) {
  auto it = byCharacter_.find(characterId);
  if (it == byCharacter_.end() || !it->second->character) return std::nullopt;
  return OnlinePlayer{&*it->second->character, it->second->connection};
}

std::optional<OnlinePlayer> ZoneGame::named(std::string_view name) {
  ZoneGame::Player* p = playerNamed(name);
  if (p == nullptr) return std::nullopt;
  return OnlinePlayer{&*p->character, p->connection};
}

ZoneGame::Player* ZoneGame::playerNamed(std::string_view name) {
  auto it = byName_.find(nameKey(name));
  return it == byName_.end() || !it->second->character ? nullptr : it->second;
}

void ZoneGame::indexCharacter(Player& p) {
  byCharacter_[p.character->id] = &p;
  byName_[nameKey(p.character->name)] = &p;
}

void ZoneGame::unindexCharacter(const Player& p) {
  byCharacter_.erase(p.character->id);
  byName_.erase(nameKey(p.character->name));
}

std::vector<OnlinePlayer> ZoneGame::everyone() {
  std::vector<OnlinePlayer> all;
  for (auto& [key, player] : players_)
    if (player.character) all.push_back({&*player.character, player.connection});
  return all;
}

void ZoneGame::send(Reply& reply, WorldReply world) {
  for (WorldOut& m : world) reply.add(m.to, std::move(m.json));
}

Reply ZoneGame::connected(ConnectionId id, const std::string& peerIp) {
  sessions_[id] = Session{peerIp, {}, {}, {}, false};
  Reply reply;
  reply.add(id, textMessage("连接", data_.welcome));
  return reply;
}

Reply ZoneGame::request(ConnectionId id, std::string_view jsonText) {
  ++requestsRead_;
  if (!sessions_.contains(id)) return {};
  auto r = Request::read(jsonText);
  if (!r) return {};
  if (r->type() == "登录") return login(id, *r);
  if (r->type() == "注册") return registration(id, *r);
  return play(id, *r);
}

Reply ZoneGame::registration(ConnectionId id, const Request& r) {
  Reply reply;
  auto answer = [&](std::string_view text) {
    reply.add(id, textMessage("注册", text));
    return reply;
  };
  std::string account = r.account();
  std::string password = r.password();
  std::string machine = r.field("机器码");
  if (account.empty() || password.empty()) return answer("账号和密码不能为空。");
  if (!isPlainName(account, kMaxAccountCharacters))
    return answer("账号只能为中文、英文、数字组合，且不超过" + std::to_string(kMaxAccountCharacters) + "个字。");
  if (password.size() > kMaxPasswordBytes)
    return answer("密码不能超过" + std::to_string(kMaxPasswordBytes) + "个字符。");
  if (!isMachineCode(machine)) return answer("机器码无效，请重新打开客户端后再试。");
  std::string key = nameKey(account);
  if (store_.findAccount(key)) return answer("该账号已被注册，请换一个账号。");
  if (store_.machineCodeRegistered(asciiLower(machine))) return answer("一台电脑一个IP只能注册一次！");
  if (shutOut(sessions_.at(id), {})) return answer(kShutOut);
  const std::string today = dateTimeText(clock_.now()).substr(0, 10);
  if (store_.addressRegisteredEnough(addressGroup(sessions_.at(id).peerIp), today))
    return answer("一台电脑一个IP只能注册一次！");
  reply.auth = AuthJob{AuthJob::Kind::Register, id, account, key, password, asciiLower(machine), {}, 0, {}};
  return reply;
}

Reply ZoneGame::finishRegistration(const AuthJob& job, const AuthResult& result) {
  Reply reply;
  auto it = sessions_.find(job.connection);
  if (it == sessions_.end()) return reply;
  auto answer = [&](std::string_view text) {
    reply.add(job.connection, textMessage("注册", text));
    return reply;
  };
  if (result.newHash.empty()) return answer("注册失败，请稍后再试。");
  NewAccount account{job.account,     job.accountKey,    result.newHash,
                     job.machineCode, it->second.peerIp, dateTimeText(clock_.now())};
  switch (store_.createAccount(account)) {
    case ZoneStore::Created::Yes:
      log_.line("account " + job.account + " registered from " + it->second.peerIp);
      return answer("注册成功，请牢记您的账号和密码。");
    case ZoneStore::Created::AccountTaken: return answer("该账号已被注册，请换一个账号。");
    case ZoneStore::Created::MachineTaken: return answer("一台电脑一个IP只能注册一次！");
    case ZoneStore::Created::Failed: break;
  }
  log_.line("error: could not store the account " + job.account);
  return answer("注册失败，请稍后再试。");
}

Reply ZoneGame::login(ConnectionId id, const Request& r) {
  Reply reply;
  std::string account = r.account();
  std::string password = r.password();
  if (account.empty() || password.empty()) {
    reply.add(id, textMessage("登录", "账号和密码输入不能为空，请输入账号密码后重试。"));
    return reply;
  }
  if (account.size() > kMaxAccountCharacters * 4 || password.size() > kMaxPasswordBytes) {
    reply.add(id, textMessage("登录", "账号或密码错误，请重新输入。"));
    return reply;
  }
  AuthJob job{AuthJob::Kind::Login, id, account, nameKey(account), password, {}, {}, 0, {}};
  if (shutOut(sessions_.at(id), job.accountKey)) {
    reply.add(id, textMessage("登录", kShutOut));
    return reply;
  }
  if (auto row = store_.findAccount(job.accountKey)) {
    job.storedHash = row->passwordHash;
    job.accountId = row->id;
    job.resetHash = store_.resetCodeHash(row->id, secondsSinceEpoch(clock_.now())).value_or("");
  } else {
    // Same work as a wrong password, so the answer time does not tell
    // which accounts exist.
    job.storedHash = decoyPasswordHash(settings_.kdfIterations);
  }
  reply.auth = std::move(job);
  return reply;
}

Reply ZoneGame::finishLogin(const AuthJob& job, const AuthResult& result) {
  Reply reply;
  ConnectionId id = job.connection;
  auto it = sessions_.find(id);
  if (it == sessions_.end()) return reply;
  // A host's one-time code signs in until the password it lets the player
  // set is set, or it lapses.
  const bool byCode = !result.passwordMatches && result.resetCodeMatches;
  if ((!result.passwordMatches && !byCode) || job.accountId == 0) {
    log_.repeated("sign-in refused " + addressGroup(it->second.peerIp),
                  "sign-in refused for " + job.account + " from " + it->second.peerIp);
    reply.add(id, textMessage("登录", "账号或密码错误，请重新输入。"));
    return reply;
  }
  if (!it->second.accountKey.empty() && it->second.accountKey != job.accountKey) signOut(id, reply);

  auto found = players_.find(job.accountKey);
  if (found != players_.end() && found->second.connection != id) {
    // The newer sign-in wins; the older connection stays open, signed out.
    ConnectionId older = found->second.connection;
    // The older client's trade window goes with it.
    endTrade(job.accountKey, "对方已下线，交易取消。", reply);
    reply.add(older, textMessage("下线", "您的账号已在别处登录，您已被迫下线。"));
    if (auto s = sessions_.find(older); s != sessions_.end()) s->second = Session{s->second.peerIp, {}, {}, {}, false};
    found->second.connection = id;
  } else if (found == players_.end()) {
    const unsigned turns = static_cast<unsigned>(std::max(1, settings_.progressSaveRounds));
    Player p{job.account, job.accountId, id, store_.loadCharacter(job.accountId), nextSaveTurn_++ % turns};
    found = players_.emplace(job.accountKey, std::move(p)).first;
    if (found->second.character) {
      indexCharacter(found->second);
      meeting_.signedIn(*found->second.character);
    }
  }
  Player& player = found->second;
  player.account = job.account;
  it->second.accountKey = job.accountKey;
  it->second.passwordDigest = secret_.digest(job.password);
  it->second.resetHash = byCode ? job.resetHash : std::string();
  it->second.resetNoticeOwed = byCode;
  std::string name = player.character ? player.character->name : std::string();
  online_.signIn(job.accountKey, job.account, name, md5Hex(job.password + settings_.chatSalt), it->second.peerIp);
  log_.repeated("signed in " + job.accountKey, "account " + job.account + " signed in from " + it->second.peerIp);
  reply.add(id, textMessage("登录", player.character ? "登陆成功" : "暂无角色"));
  if (byCode) log_.line("account " + job.account + " signed in with a one-time code from " + it->second.peerIp);
  return reply;
}

Reply ZoneGame::authFinished(const AuthJob& job, const AuthResult& result) {
  switch (job.kind) {
    case AuthJob::Kind::Register: return finishRegistration(job, result);
    case AuthJob::Kind::ChangePassword: return finishPasswordChange(job, result);
    case AuthJob::Kind::Login: break;
  }
  return finishLogin(job, result);
}

void ZoneGame::signOut(ConnectionId id, Reply& reply) {
  auto it = sessions_.find(id);
  if (it == sessions_.end() || it->second.accountKey.empty()) return;
  auto player = players_.find(it->second.accountKey);
  if (player != players_.end() && player->second.connection == id) {
    endTrade(player->first, "对方已下线，交易取消。", reply);
    TeamChange left;
    if (player->second.character) {
      left = teams_.leave(player->second.character->id);
      world_.signedOut(*player->second.character);
      meeting_.signedOut(*player->second.character);
      save(*player->second.character);
      unindexCharacter(player->second);
    }
    online_.signOut(player->first);
    players_.erase(player);
    // The others hear it once the player is gone from the list.
    sendTeams(reply, left.notify);
  }
  it->second.accountKey.clear();
  it->second.passwordDigest.clear();
}

Reply ZoneGame::disconnected(ConnectionId id) {
  Reply reply;
  signOut(id, reply);
  sessions_.erase(id);
  return reply;
}

void ZoneGame::save(Character& c) {
  if (!store_.saveCharacter(c)) log_.line("error: could not save the character " + c.name);
}

std::vector<Character> ZoneGame::onlineCharacters() const {
  std::vector<Character> out;
  for (const auto& [key, player] : players_)
    if (player.character) out.push_back(*player.character);
  return out;
}

ActionOutcome ZoneGame::commitAction(Character& c, std::string_view why, std::string_view failure,
                                     const std::function<ActionOutcome()>& change) {
  CharacterCommit commit(store_, why);
  commit.track(c);
  ActionOutcome outcome = change();
  if (!outcome.changed) {
    commit.undo();
    return outcome;
  }
  if (commit.commit()) return outcome;
  log_.line("error: could not save the character " + c.name);
  ActionOutcome failed = refusal(outcome.kind, std::string(failure));
  failed.storeFailed = true;
  return failed;
}

void ZoneGame::saveAll() {
  for (auto& [key, player] : players_)
    if (player.character) save(*player.character);
}

}  // namespace qinglan::zone
