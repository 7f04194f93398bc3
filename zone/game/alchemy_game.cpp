// 炼丹 in the alchemy room.

#include "zone/game/game_request.h"
#include "zone/game/zone_game.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/alchemy.h"

namespace qinglan::zone {

Reply ZoneGame::alchemy(ConnectionId id, Character& c, const Request& r) {
  Reply reply;
  ActionOutcome outcome = commitAction(c, cause::kAlchemy, "丹炉的火熄了，请稍后再试。",
                                       [&] { return smelt(c, data_, r.field("炼丹材料"), random_); });
  // The bag first: the notice holds back what follows it.
  if (outcome.changed) reply.add(id, bagMessage(c));
  reply.add(id, miscMessage(outcome.kind, outcome.text));
  return reply;
}

}  // namespace qinglan::zone
