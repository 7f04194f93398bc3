#include "zone/game/meeting.h"

#include <limits>

#include "zone/game/world_messages.h"
#include "zone/game/zone_messages.h"

namespace qinglan::zone {

Meeting::Meeting(const GameData& data, ZoneStore& store, const Clock& clock, Random& random, ZoneLog& log,
                 PlayerDirectory& players)
    : data_(data),
      store_(store),
      meetingStore_(store.database()),
      clock_(clock),
      random_(random),
      log_(log),
      players_(players),
      partners_(meetingStore_.partners()) {
  if (!meetingStore_.ready()) log_.line("error: could not create the arena and partnership tables");
}

bool Meeting::handles(std::string_view type) {
  return type == "演武榜数据" || type == "演武榜_挑战" || type == "战斗_挑战道友" || type == "喜结良缘" ||
         type == "喜结良缘_是否同意" || type == "好聚好散" || type == "进入双修" || type == "双修_是否同意";
}

WorldReply Meeting::request(std::uint64_t to, Character& c, std::string_view type, std::string_view value) {
  WorldReply out;
  const std::string field(value);
  if (type == "演武榜数据") {
    arenaRanking(to, out);
  } else if (type == "演武榜_挑战") {
    challengePlace(to, c, field, out);
  } else if (type == "战斗_挑战道友") {
    duel(to, c, field, out);
  } else if (type == "喜结良缘") {
    propose(to, c, field, out);
  } else if (type == "喜结良缘_是否同意") {
    answerProposal(to, c, field == "同意", out);
  } else if (type == "好聚好散") {
    partWays(to, c, out);
  } else if (type == "进入双修") {
    inviteDual(to, c, out);
  } else if (type == "双修_是否同意") {
    answerDual(to, c, field == "同意", out);
  }
  return out;
}

std::int64_t Meeting::now() const { return zoneSeconds(clock_.now()); }

void Meeting::refuse(WorldReply& out, std::uint64_t to, std::string_view kind, std::string_view text) const {
  out.push_back({to, miscMessage(kind, text)});
}

bool Meeting::commit(std::initializer_list<const Character*> characters, std::string_view why,
                     const std::function<bool()>& alsoInside) {
  if (commitCopies(store_, players_, characters, why, alsoInside)) return true;
  log_.line("error: could not store a change of the arena or a partnership");
  return false;
}

void Meeting::signedIn(Character& c) {
  auto it = partners_.find(c.id);
  c.partner = it == partners_.end() ? std::string() : meetingStore_.nameOf(it->second);
}

void Meeting::signedOut(const Character& c) {
  dualInvites_.erase(c.id);
  std::erase_if(dualInvites_, [&](const auto& entry) { return entry.second == c.id; });
  // The asked player's box stays open after the suitor leaves: its answer
  // still belongs to this proposal, and finds the suitor gone.
  proposals_.erase(c.id);
  for (auto& [asked, proposal] : proposals_)
    if (proposal.suitor == c.id) proposal.lapsed = true;
}

void Meeting::renamed(const Character& c) {
  auto it = partners_.find(c.id);
  if (it == partners_.end()) return;
  if (auto partner = players_.online(it->second)) partner->character->partner = c.name;
}

WorldReply Meeting::tick() {
  WorldReply out;
  const std::int64_t at = now();
  for (auto it = dualUntil_.begin(); it != dualUntil_.end();) {
    if (it->second > at) {
      ++it;
      continue;
    }
    if (auto p = players_.online(it->first)) {
      out.push_back({p->connection, miscMessage("双修", "双修已毕，你收功出关。")});
      // A run the world holds keeps its state on the client.
      if (!runHeld_ || !runHeld_(it->first)) out.push_back({p->connection, dungeonStateMessage(kIdleState, 0)});
    }
    it = dualUntil_.erase(it);
  }
  return out;
}

long long Meeting::dualBonus(const Character& c, long long gained) const {
  auto it = dualUntil_.find(c.id);
  if (it == dualUntil_.end() || it->second <= now() || gained <= 0) return 0;
  const __int128 bonus = static_cast<__int128>(gained) * data_.meeting.dualBonusPercent / 100;
  return bonus > std::numeric_limits<long long>::max() ? std::numeric_limits<long long>::max()
                                                       : static_cast<long long>(bonus);
}

std::optional<std::string> Meeting::dualState(std::int64_t characterId) const {
  if (!dualUntil_.contains(characterId)) return std::nullopt;
  return std::string("双修");
}

}  // namespace qinglan::zone
