// 挖矿游戏: the mine's stones, once on its day.

#include "zone/game/game_request.h"
#include "zone/game/zone_game.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/mine.h"
#include "zone/storage/character_commit.h"

namespace qinglan::zone {

Reply ZoneGame::claimMine(ConnectionId id, Character& c, const Request& r) {
  Reply reply;
  auto answer = [&](std::string_view text) {
    reply.add(id, miscMessage(kMineKind, text));
    return reply;
  };
  const DateTime now = clock_.now();
  const MineClaim claim = readMineClaim(r.field("灵石"), now, data_.economy.mine);
  // A peer may send this refused claim without end: keep a few lines.
  if (claim.overCap) {
    log_.repeated("mine claim " + std::to_string(c.accountId),
                  "mine claim of " + r.field("灵石") + " stones by " + c.name + " refused: above the cap");
  }
  if (!claim.refusal.empty()) return answer(claim.refusal);
  CharacterCommit commit(store_, cause::kMine);
  commit.track(c).stones = saturatingAdd(c.stones, claim.stones);
  auto recorded = ZoneStore::Claimed::Failed;
  if (!commit.commit([&] {
        recorded = store_.recordMineClaim(c.id, mineDay(now));
        return recorded == ZoneStore::Claimed::Yes;
      })) {
    if (recorded == ZoneStore::Claimed::AlreadyClaimed) return answer("今日的灵石已经领过了，下周一再来吧。");
    log_.line("error: could not save the mine's claim for " + c.name);
    return answer("包工头不在，请稍后再试。");
  }
  return answer("包工头点清了灵石：获得" + std::to_string(claim.stones) + "灵石。");
}

}  // namespace qinglan::zone
