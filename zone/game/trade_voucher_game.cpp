// The trade's 交易凭证: the applicant is asked for one when applying, and
// gives it up when the other side agrees and the trade opens.

#include "zone/game/game_request.h"
#include "zone/game/zone_game.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/bag.h"
#include "zone/storage/character_commit.h"

namespace qinglan::zone {
namespace {

bool holdsVoucher(const Character& c, int voucher) {
  for (const ItemRecord& slot : c.bag)
    if (slot.id == voucher && slot.count > 0) return true;
  return false;
}

}  // namespace

std::optional<std::string> ZoneGame::tradeVoucherMissing(const Character& applicant) const {
  const int voucher = data_.economy.trade.voucher;
  if (voucher == 0 || holdsVoucher(applicant, voucher)) return std::nullopt;
  return "背包中没有" + data_.item(voucher)->name + "，无法交易。";
}

bool ZoneGame::payTradeVoucher(Player& applicant, ConnectionId answerer, Reply& reply) {
  const int voucher = data_.economy.trade.voucher;
  if (voucher == 0) return true;
  Character& c = *applicant.character;
  const std::string name = data_.item(voucher)->name;
  if (auto missing = tradeVoucherMissing(c)) {
    reply.add(applicant.connection, miscMessage(kTradeKind, *missing));
    reply.add(answerer, miscMessage(kTradeKind, "对方没有" + name + "，交易未能开始。"));
    return false;
  }
  CharacterCommit commit(store_, cause::kTradeVoucher);
  takeOne(commit.track(c).bag, voucher);
  if (!commit.commit()) {
    log_.line("error: could not take the trade voucher of " + c.name);
    reply.add(applicant.connection, miscMessage(kTradeKind, kStoreFailed));
    reply.add(answerer, miscMessage(kTradeKind, kStoreFailed));
    return false;
  }
  reply.add(applicant.connection, bagMessage(c));
  return true;
}

}  // namespace qinglan::zone
