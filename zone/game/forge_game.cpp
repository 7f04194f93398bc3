// The forge of a signed-in player: 法宝_强化_修理.

#include "zone/game/game_request.h"
#include "zone/game/zone_game.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/forge.h"

namespace qinglan::zone {

Reply ZoneGame::forge(ConnectionId id, Character& c, const Request& r) {
  Reply reply;
  const std::string action = r.field("类型");
  if (action != "强化" && action != "修理") {
    reply.add(id, miscMessage("法宝", "百宝仙只会精炼和修理法宝。"));
    return reply;
  }
  const bool refine = action == "强化";
  // Stones and treasure stay as they were when the store fails: neither
  // goes without the other.
  ActionOutcome outcome =
      commitAction(c, refine ? cause::kRefinement : cause::kRepair, "百宝仙的炉火熄了，请稍后再试。", [&] {
        return refine ? refineTreasure(c, data_, r.field("背包ID"), random_)
                      : repairTreasure(c, data_, r.field("背包ID"));
      });
  if (outcome.storeFailed) outcome.kind = refine ? kRefineRefusalKind : kRepairKind;
  // The notice holds back what follows it: the bag goes first.
  if (outcome.changed && outcome.pushBag) reply.add(id, bagMessage(c));
  reply.add(id, miscMessage(outcome.kind, outcome.text));
  return reply;
}

}  // namespace qinglan::zone
