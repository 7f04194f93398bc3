// The forge of a signed-in player: 法宝_强化_修理.

#include "zone/forge.h"
#include "zone/zone_game.h"
#include "zone/zone_game_request.h"
#include "zone/zone_messages.h"

namespace qinglan::zone {

Reply ZoneGame::forge(ConnectionId id, Character& c, const Request& r) {
  Reply reply;
  const std::string action = r.field("类型");
  if (action != "强化" && action != "修理") {
    reply.add(id, miscMessage("法宝", "百宝仙只会精炼和修理法宝。"));
    return reply;
  }
  const Character before = c;
  ActionOutcome outcome = action == "强化" ? refineTreasure(c, data_, r.field("背包ID"), random_)
                                          : repairTreasure(c, data_, r.field("背包ID"));
  if (outcome.changed && !store_.saveCharacter(c)) {
    // Stones and treasure stay as they were: neither went without the other.
    c = before;
    log_.line("error: could not save the forge's work for " + c.name);
    reply.add(id, miscMessage(action == "强化" ? kRefineRefusalKind : kRepairKind, "百宝仙的炉火熄了，请稍后再试。"));
    return reply;
  }
  // The notice holds back what follows it: the bag goes first.
  if (outcome.changed && outcome.pushBag) reply.add(id, bagMessage(c));
  reply.add(id, miscMessage(outcome.kind, outcome.text));
  return reply;
}

}  // namespace qinglan::zone
