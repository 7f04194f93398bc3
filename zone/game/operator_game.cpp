// The host's commands on the running zone (its operator socket): who is
// online, signing out and banning, on top of the database commands.

#include "zone/connection/peer_address.h"
#include "zone/game/operator_commands.h"
#include "zone/game/zone_game.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/name_rules.h"

namespace qinglan::zone {

bool ZoneGame::shutOut(const Session& session, std::string_view accountKey) {
  return (!accountKey.empty() && store_.banned(BanKind::Account, accountKey)) ||
         store_.banned(BanKind::Address, addressGroup(session.peerIp));
}

void ZoneGame::signOff(ConnectionId id, std::string_view why, Reply& reply) {
  signOut(id, reply);
  reply.add(id, textMessage("下线", why));
}

void ZoneGame::contentReloaded() { teams_.setSize(data_.social.teamSize); }

std::string ZoneGame::operatorCommand(const std::vector<std::string>& words, Reply& reply) {
  if (words.empty() || words[0] == "help") return operatorHelp();
  const std::string& verb = words[0];
  if (verb == "players") {
    std::string out;
    for (const auto& [key, p] : players_) {
      auto session = sessions_.find(p.connection);
      out += p.account + "\t" + (p.character ? p.character->name : std::string()) + "\t" +
             (session != sessions_.end() ? session->second.peerIp : std::string()) + "\n";
    }
    return out.empty() ? std::string("nobody is signed in\n") : out;
  }
  if (verb == "kick") {
    if (words.size() != 2) return "usage: kick ACCOUNT\n";
    auto found = players_.find(nameKey(words[1]));
    if (found == players_.end()) return words[1] + " is not signed in\n";
    signOff(found->second.connection, "您已被大区主人请下线。", reply);
    return "signed out " + words[1] + "\n";
  }
  auto answer = storeCommand(store_, words, clock_.now());
  if (!answer) return "unknown command " + verb + "\n" + operatorHelp();
  if (verb == "ban") {
    // Whoever the ban names leaves now.
    auto target = banTarget(words);
    std::vector<ConnectionId> leaving;
    for (const auto& [id, session] : sessions_) {
      const bool named = target->kind == BanKind::Account ? session.accountKey == target->key
                                                          : addressGroup(session.peerIp) == target->key;
      if (named && !session.accountKey.empty()) leaving.push_back(id);
    }
    for (ConnectionId id : leaving) signOff(id, "您已被大区主人封禁。", reply);
  }
  return *answer;
}

}  // namespace qinglan::zone
