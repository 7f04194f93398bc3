// Trading between two signed-in players. The offers live in memory until
// both sides press 交易; then both characters change in one transaction, or
// neither does. Leaving, signing out or a bad offer ends the trade for both.

#include "zone/game/game_request.h"
#include "zone/game/zone_game.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/name_rules.h"
#include "zone/storage/character_commit.h"

namespace qinglan::zone {
namespace {

constexpr std::string_view kFailedKind = "交易失败";
constexpr std::string_view kDoneKind = "交易成功";

}  // namespace

void ZoneGame::endTrade(const std::string& accountKey, std::string_view partnerText, Reply& reply) {
  auto partner = trades_.close(accountKey);
  if (!partner) return;
  auto it = players_.find(*partner);
  if (it != players_.end()) reply.add(it->second.connection, miscMessage(kFailedKind, partnerText));
}

Reply ZoneGame::trade(ConnectionId id, Character& c, const Request& r) {
  Reply reply;
  const std::string key = sessions_.at(id).accountKey;
  auto tell = [&](ConnectionId to, std::string_view kind, std::string_view text) {
    reply.add(to, miscMessage(kind, text));
  };
  const std::string& type = r.type();

  if (type == "交易申请") {
    const std::string name = r.field("道号");
    Player* other = name.empty() ? nullptr : playerNamed(name);
    if (other == nullptr) {
      tell(id, kTradeKind, "道号为" + name + "的道友不在线，无法交易。");
    } else if (other->connection == id) {
      tell(id, kTradeKind, "不能与自己交易。");
    } else if (trades_.trading(key)) {
      tell(id, kTradeKind, "您正在交易中，请先完成当前交易。");
    } else if (trades_.trading(sessions_.at(other->connection).accountKey)) {
      tell(id, kTradeKind, "对方正在交易中，请稍后再试。");
    } else if (auto missing = tradeVoucherMissing(c)) {
      tell(id, kTradeKind, *missing);
    } else {
      trades_.ask(key, sessions_.at(other->connection).accountKey);
      reply.add(other->connection, textMessage("交易_是否同意", "道友【" + c.name + "】想与您交易，是否同意？"));
      tell(id, kTradeKind, "交易申请已发给" + other->character->name + "，等待对方同意。");
    }
    return reply;
  }

  if (type == "交易_是否同意") {
    auto applicant = trades_.takeAsk(key);
    if (!applicant) return reply;
    auto asker = players_.find(*applicant);
    if (asker == players_.end() || !asker->second.character) {
      tell(id, kTradeKind, "对方已下线，交易取消。");
    } else if (r.field("是否同意") != "同意") {
      tell(asker->second.connection, kTradeKind, c.name + "拒绝了您的交易申请。");
    } else if (trades_.trading(key) || trades_.trading(*applicant)) {
      tell(id, kTradeKind, "对方正在交易中，请稍后再试。");
    } else if (payTradeVoucher(asker->second, id, reply)) {
      trades_.open(*applicant, key);
      reply.add(asker->second.connection, textMessage("交易_进入交易", c.name));
      reply.add(id, textMessage("交易_进入交易", asker->second.character->name));
      log_.repeated("trade opened " + std::to_string(c.accountId),
                    "trade opened between " + asker->second.character->name + " and " + c.name);
    }
    return reply;
  }

  TradeBook::Trade* open = trades_.find(key);
  if (type == "交易_退出") {
    endTrade(key, c.name + "离开了交易，交易取消。", reply);
    return reply;
  }
  if (open == nullptr) {
    tell(id, kFailedKind, "您当前没有进行中的交易。");
    return reply;
  }
  TradeBook::Side& side = open->of(key);
  TradeBook::Side& partner = open->partnerOf(key);
  const ConnectionId partnerConnection = players_.at(partner.key).connection;

  if (type == "交易_确认") {
    if (side.offer) return reply;  // shown once; it cannot change afterwards
    OfferCheck check = checkOffer(c, r.field("交易内容"), data_);
    if (!check.offer) {
      trades_.close(key);
      tell(id, kFailedKind, check.refusal);
      tell(partnerConnection, kFailedKind, "对方的交易内容有误，交易取消。");
      return reply;
    }
    side.offer = std::move(check.offer);
    reply.add(partnerConnection, textMessage("交易_交易内容", offerText(*side.offer)));
    return reply;
  }

  if (type == "交易_结算") {
    if (!side.offer || !partner.offer) {
      tell(id, kTradeKind, "双方都确认交易内容后才能交易。");
      return reply;
    }
    side.settling = true;
    if (!partner.settling) return reply;
    return settleTrade(*open);
  }
  return reply;
}

Reply ZoneGame::settleTrade(TradeBook::Trade& trade) {
  Reply reply;
  // Settled or failed, the trade is over; it goes before anything else.
  const std::string keyA = trade.sides[0].key;
  const TradeOffer fromA = *trade.sides[0].offer;
  const TradeOffer fromB = *trade.sides[1].offer;
  Player& a = players_.at(keyA);
  Player& b = players_.at(trade.sides[1].key);
  trades_.close(keyA);
  auto fail = [&](std::string_view text) {
    reply.add(a.connection, miscMessage(kFailedKind, text));
    reply.add(b.connection, miscMessage(kFailedKind, text));
    return reply;
  };
  Character& ca = *a.character;
  Character& cb = *b.character;
  CharacterCommit commit(store_, cause::kTrade);
  commit.track(ca);
  commit.track(cb);
  if (auto refusal = exchangeOffers(ca, fromA, cb, fromB, data_)) {
    commit.undo();
    return fail(*refusal);
  }
  if (!commit.commit()) {
    log_.line("error: could not save the trade between " + ca.name + " and " + cb.name);
    return fail("交易失败，请稍后再试。");
  }
  log_.repeated("trade settled " + std::to_string(ca.accountId),
                "trade settled between " + ca.name + " and " + cb.name);
  // The bag first: the notice holds back what follows it.
  reply.add(a.connection, bagMessage(ca));
  reply.add(a.connection, miscMessage(kDoneKind, "与" + cb.name + "的交易已完成。"));
  reply.add(b.connection, bagMessage(cb));
  reply.add(b.connection, miscMessage(kDoneKind, "与" + ca.name + "的交易已完成。"));
  return reply;
}

}  // namespace qinglan::zone
