// Sect wars: a sect member starts one at a place that may be seized;
// for a few minutes members of any sect may join; then the sect with the
// greater strength on the field holds the place.

#include <algorithm>

#include "zone/game/world.h"
#include "zone/game/world_messages.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/sects.h"

namespace qinglan::zone {
namespace {

constexpr std::string_view kWarKind = "宗门战";

}  // namespace

void World::seize(std::uint64_t to, Character& c, const std::string& place, WorldReply& out) {
  if (!data_.world.seizable(place)) return out.push_back({to, miscMessage(kWarKind, "此地已有天道守护。")});
  if (!inSect(c)) return out.push_back({to, miscMessage(kWarKind, "道友尚未加入宗门，无法参与宗门战。")});
  if (auto held = heldBy(c.id))
    return out.push_back({to, miscMessage(kWarKind, "道友正忙于" + *held + "，请空闲后再试。")});

  const std::int64_t t = now();
  auto [it, started] = wars_.try_emplace(place);
  War& war = it->second;
  if (started) {
    war.endsAt = t + data_.world.sectWar.seconds;
    war.defender = worldStore_.holder(place);
  }
  war.fighters.push_back({c.id, c.sect, attributesOf(c, data_).power});
  runs_[c.id] = Run{std::string(kSectWarState), place, war.endsAt, 0, {}};
  const std::int64_t left = war.endsAt - t;
  out.push_back({to, dungeonStateMessage(kSectWarState, left)});
  out.push_back({to, miscMessage(kWarKind, (started ? "道友发起了【" : "道友加入了【") + place + "】的宗门战，" +
                                               std::to_string(left) + "息后决出胜负。")});
  if (!started) return;
  // Word goes to every other sect member online, who may join.
  const std::string call = "【" + c.sect + "】向【" + place + "】发起宗门战" +
                           (war.defender.empty() ? "" : "，守方【" + war.defender + "】") + "，各宗弟子可前往参战。";
  for (const OnlinePlayer& p : players_.everyone())
    if (p.character && p.character->id != c.id && inSect(*p.character))
      out.push_back({p.connection, miscMessage(kWarKind, call)});
}

void World::endDueWars(WorldReply& out) {
  const std::int64_t t = now();
  for (auto it = wars_.begin(); it != wars_.end();) {
    if (it->second.endsAt > t) {
      ++it;
      continue;
    }
    const std::string place = it->first;
    War war = std::move(it->second);
    it = wars_.erase(it);

    // Each fighter's strength on the day: 80% to 120% of its power.
    std::map<std::string, long long> strength;
    std::vector<std::string> order;  // first to the field wins a tie, the holder before all
    if (!war.defender.empty()) order.push_back(war.defender);
    for (const Fighter& f : war.fighters) {
      strength[f.sect] += f.power * random_.between(80, 120) / 100;
      if (std::find(order.begin(), order.end(), f.sect) == order.end()) order.push_back(f.sect);
    }
    std::string winner = war.defender;
    long long best = winner.empty() ? -1 : strength[winner];
    for (const std::string& sect : order)
      if (strength[sect] > best) {
        best = strength[sect];
        winner = sect;
      }
    if (!winner.empty() && winner != war.defender && !worldStore_.setHolder(place, winner))
      log_.line("error: could not store the holder of " + place);

    const std::string text = winner.empty() ? "【" + place + "】的宗门战无人坚守到底，此地依旧无主。"
                                            : "宗门战结束，【" + winner + "】占领了【" + place + "】。";
    for (const Fighter& f : war.fighters) {
      runs_.erase(f.characterId);
      if (auto p = players_.online(f.characterId)) {
        out.push_back({p->connection, dungeonStateMessage(kIdleState, 0)});
        out.push_back({p->connection, miscMessage(kWarKind, text)});
      }
    }
  }
}

void World::sectData(std::uint64_t to, const Character& c, WorldReply& out) {
  if (!inSect(c)) return out.push_back({to, sectDataMessage(SectBasics{})});
  const std::vector<std::string> territory = worldStore_.placesHeldBy(c.sect);
  const SectRule* rule = data_.social.sect(c.sect);
  if (rule == nullptr) {
    // A sect the rules no longer know keeps its name and its places.
    SectRule unknown;
    unknown.name = c.sect;
    return out.push_back({to, sectDataMessage(sectBasics(c, unknown, {}, data_.social, territory))});
  }
  const SectRow row = worldStore_.sect(*rule);
  out.push_back({to, sectDataMessage(sectBasics(c, *rule, row, data_.social, territory))});
}

}  // namespace qinglan::zone
