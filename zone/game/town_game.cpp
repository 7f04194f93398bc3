// The town's services of a signed-in player: renaming and the password at
// the registry office, and the tomb.

#include "protocol/text.h"
#include "zone/game/game_request.h"
#include "zone/game/zone_game.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/name_rules.h"
#include "zone/rules/town_services.h"
#include "zone/storage/character_commit.h"

namespace qinglan::zone {
namespace {

constexpr std::string_view kNameTaken = "该道号已被其他道友使用，请换一个。";

}  // namespace

Reply ZoneGame::townService(ConnectionId id, Character& c, const Request& r) {
  // After a host's one-time code the office takes the new password at any hour.
  const bool resetting = r.type() == "户部_修改密码" && holdsResetCode(id);
  if (r.type().starts_with(kRegistryKind) && !resetting && !isOpen(data_.town.registry, clock_.now())) {
    // The client hides the office outside its hours; the zone holds them.
    Reply reply;
    reply.add(id, miscMessage(kRegistryKind, keeperClosedText(kRegistryKind, data_.town.registry, clock_.now())));
    return reply;
  }
  if (r.type() == "户部_更改道号") return rename(id, c, r.field("道号"));
  if (r.type() == "户部_修改密码") return changePassword(id, c, r);
  return exploreTomb(id, c);
}

Reply ZoneGame::rename(ConnectionId id, Character& c, const std::string& newName) {
  Reply reply;
  auto answer = [&](std::string_view text) {
    reply.add(id, miscMessage(kRegistryKind, text));
    return reply;
  };
  if (auto refusal = renameRefusal(c, data_, newName)) return answer(*refusal);
  const std::string key = nameKey(newName);
  // Only the case of one's own name may change without the name being free.
  if (key != nameKey(c.name) && store_.nameTaken(key)) return answer(kNameTaken);
  const std::string oldName = c.name;
  CharacterCommit commit(store_, cause::kRename);
  applyRename(commit.track(c), data_, newName);
  auto renamed = ZoneStore::Renamed::Failed;
  if (!commit.commit([&] { return (renamed = store_.setNameKey(c.id, key)) == ZoneStore::Renamed::Yes; })) {
    if (renamed == ZoneStore::Renamed::NameTaken) return answer(kNameTaken);
    log_.line("error: could not rename the character " + oldName);
    return answer("改名失败，请稍后再试。");
  }
  online_.setName(sessions_.at(id).accountKey, c.name);
  if (auto held = byName_.extract(nameKey(oldName))) byName_[key] = held.mapped();
  meeting_.renamed(c);
  log_.line("character " + oldName + " renamed to " + c.name);
  // The header and the bag first: the notice holds back what follows it.
  reply.add(id, baseAttributesMessage(c, data_));
  reply.add(id, bagMessage(c));
  return answer("改名成功！您的道号已更改为" + c.name + "。");
}

bool ZoneGame::holdsResetCode(ConnectionId id) const {
  auto session = sessions_.find(id);
  if (session == sessions_.end() || session->second.resetHash.empty()) return false;
  // Only while the code this session signed in with is still the account's:
  // it sets one password.
  auto player = players_.find(session->second.accountKey);
  if (player == players_.end()) return false;
  const auto code = store_.resetCodeHash(player->second.accountId, secondsSinceEpoch(clock_.now()));
  return code && *code == session->second.resetHash;
}

long long ZoneGame::passwordFee(ConnectionId id) const { return holdsResetCode(id) ? 0 : data_.town.passwordStones; }

Reply ZoneGame::changePassword(ConnectionId id, Character& c, const Request& r) {
  Reply reply;
  auto answer = [&](std::string_view text) {
    reply.add(id, miscMessage(kRegistryKind, text));
    return reply;
  };
  const std::string password = r.field("新密码");
  if (auto refusal = passwordChangeRefusal(c, passwordFee(id), password)) return answer(*refusal);
  const std::string machine = asciiLower(r.field("机器码"));
  const auto registered = store_.machineCodeOf(c.accountId);
  if (!isMachineCode(machine) || !registered || !sameBytes(machine, *registered))
    return answer("机器码与注册时不符，只能在注册账号的电脑上修改密码。");
  const std::string& accountKey = sessions_.at(id).accountKey;
  // The hash is the slow part: it leaves for a worker like a registration's.
  reply.auth = AuthJob{AuthJob::Kind::ChangePassword,
                       id,
                       players_.at(accountKey).account,
                       accountKey,
                       password,
                       machine,
                       {},
                       c.accountId,
                       {}};
  return reply;
}

Reply ZoneGame::finishPasswordChange(const AuthJob& job, const AuthResult& result) {
  Reply reply;
  // Signed out or signed in elsewhere meanwhile: nothing changes.
  auto session = sessions_.find(job.connection);
  if (session == sessions_.end() || session->second.accountKey != job.accountKey) return reply;
  auto player = players_.find(job.accountKey);
  if (player == players_.end() || player->second.connection != job.connection || !player->second.character)
    return reply;
  Character& c = *player->second.character;
  auto answer = [&](std::string_view text) {
    reply.add(job.connection, miscMessage(kRegistryKind, text));
    return reply;
  };
  if (result.newHash.empty()) return answer("修改密码失败，请稍后再试。");
  // The stones may have gone while the hash was made.
  const long long fee = passwordFee(job.connection);
  if (auto refusal = passwordChangeRefusal(c, fee, job.password)) return answer(*refusal);
  CharacterCommit commit(store_, cause::kPassword);
  commit.track(c).stones -= fee;
  // A new password ends any code the host gave out.
  if (!commit.commit(
          [&] { return store_.setPasswordHash(c.accountId, result.newHash) && store_.dropResetCode(c.accountId); })) {
    log_.line("error: could not change the password of " + job.account);
    return answer("修改密码失败，请稍后再试。");
  }
  log_.line("account " + job.account + " changed its password");
  session->second.resetHash.clear();
  reply.add(job.connection, bagMessage(c));
  return answer("密码修改成功！下次登录时请使用新密码。");
}

Reply ZoneGame::exploreTomb(ConnectionId id, Character& c) {
  Reply reply;
  // The client shows the day; the zone keeps it.
  if (!isOpen(data_.town.tomb, clock_.now())) {
    reply.add(id, miscMessage(kTombKind, tombClosedText(data_.town.tomb)));
    return reply;
  }
  const std::int64_t now = secondsSinceEpoch(clock_.now());
  const auto last = tombVisits_.find(c.id);
  const std::optional<std::int64_t> lastReward =
      last == tombVisits_.end() ? std::nullopt : std::optional<std::int64_t>(last->second);
  if (tombTooSoon(lastReward, now, data_.town)) {
    reply.add(id, miscMessage(kTombKind, "古墓中的机关尚未复位，请稍后再来探索。"));
    return reply;
  }
  CharacterCommit commit(store_, cause::kTomb);
  const TombFind find = searchTomb(commit.track(c), data_, random_);
  if (find.found) {
    if (!commit.commit()) {
      log_.line("error: could not save the tomb's find for " + c.name);
      reply.add(id, miscMessage(kTombKind, kStoreFailed));
      return reply;
    }
    tombVisits_[c.id] = now;
    reply.add(id, bagMessage(c));
  }
  reply.add(id, miscMessage(kTombKind, find.text));
  return reply;
}

}  // namespace qinglan::zone
