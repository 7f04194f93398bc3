#pragma once
// Trading between two signed-in players: the offers as the zone holds them,
// their checks against each bag, the exchange, and the book of who asked
// whom and who trades with whom. Plain values; the game runs them on its
// one thread.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zone/content/game_data.h"
#include "zone/rules/character.h"

namespace qinglan::zone {

inline constexpr int kTradePlaces = 5;

struct TradePlace {
  int slot = 0;  // bag index 0..79
  // The whole record as the partner was shown it, count = the amount
  // offered: settlement hands over exactly this or nothing.
  ItemRecord item;
};

struct TradeOffer {
  std::vector<TradePlace> places;
  long long stones = 0;
};

struct OfferCheck {
  std::optional<TradeOffer> offer;
  std::string refusal;  // when there is no offer
};

// The client's 交易内容 ("1".."5" and 灵石) read and checked against the
// character's bag and stones: every place it fills names a bag slot that
// holds that item in at least that amount, no slot twice, nothing the
// rules keep out of trade, stones the character has.
OfferCheck checkOffer(const Character& c, std::string_view offerText, const GameData& data);

// The offer in the shape the partner's window reads (places 1..5, 灵石),
// each item with its kind, durability and level.
std::string offerText(const TradeOffer& offer);

// Both offers change hands, all or nothing: a refusal (an item gone or
// changed since it was shown, no room in a bag) leaves both characters as
// they were.
std::optional<std::string> exchangeOffers(Character& a, const TradeOffer& fromA, Character& b, const TradeOffer& fromB,
                                          const GameData& data);

class TradeBook {
 public:
  struct Side {
    std::string key;  // account key
    std::optional<TradeOffer> offer;
    bool settling = false;
  };
  struct Trade {
    std::array<Side, 2> sides;
    Side& of(const std::string& key) { return sides[0].key == key ? sides[0] : sides[1]; }
    Side& partnerOf(const std::string& key) { return sides[0].key == key ? sides[1] : sides[0]; }
  };

  // The target's latest question; an earlier one gives way.
  void ask(const std::string& applicant, const std::string& target) { asks_[target] = applicant; }
  // The applicant who asked the target, once.
  std::optional<std::string> takeAsk(const std::string& target);

  bool trading(const std::string& key) const { return trades_.contains(key); }
  void open(const std::string& a, const std::string& b);
  Trade* find(const std::string& key);
  // Ends the key's trade for both and forgets every question to or from
  // the key; the partner's key when there was a trade.
  std::optional<std::string> close(const std::string& key);

 private:
  std::map<std::string, std::string> asks_;  // target → applicant
  std::map<std::string, std::shared_ptr<Trade>> trades_;
};

}  // namespace qinglan::zone
