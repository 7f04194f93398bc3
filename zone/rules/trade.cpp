#include "zone/rules/trade.h"

#include <set>

#include "protocol/json_document.h"
#include "protocol/text.h"
#include "zone/rules/bag.h"
#include "zone/rules/character_rules.h"

namespace qinglan::zone {
namespace {

constexpr std::string_view kMalformed = "交易内容有误，交易取消。";

std::optional<long long> amount(const std::string& text, long long most) {
  if (!isDecimalDigits(text) || text.size() > 12) return std::nullopt;
  const long long n = leadingInteger(text);
  if (n > most) return std::nullopt;
  return n;
}

bool tradable(const ItemDef& def, const TradeRules& rules) {
  return !rules.excludedItems.contains(def.id) && !rules.excludedKinds.contains(def.kindNumber);
}

// The items still in the bag as they were shown, and the stones still in
// hand. Equipping, refining or a sale in the meantime may leave an item of
// the same id but another level or wear in the slot: that is not what the
// partner agreed to.
bool stillHeld(const Character& c, const TradeOffer& offer) {
  if (offer.stones > c.stones) return false;
  for (const TradePlace& p : offer.places) {
    ItemRecord slot = c.bag[static_cast<std::size_t>(p.slot)];
    if (slot.count < p.item.count) return false;
    slot.count = p.item.count;
    if (slot != p.item) return false;
  }
  return true;
}

std::vector<ItemRecord> takeOffer(Character& c, const TradeOffer& offer) {
  std::vector<ItemRecord> taken;
  for (const TradePlace& p : offer.places) {
    takeFromSlot(c.bag[static_cast<std::size_t>(p.slot)], p.item.count);
    taken.push_back(p.item);
  }
  c.stones -= offer.stones;
  return taken;
}

bool give(Character& c, const std::vector<ItemRecord>& items, long long stones, const GameData& data) {
  for (const ItemRecord& item : items) {
    const ItemDef* def = data.item(item.id);
    if (def == nullptr) return false;
    // A treasure keeps its level and wear; the rest stacks.
    const bool placed = def->slot != TreasureSlot::None ? putInBag(c.bag, item)
                                                        : addToBag(c.bag, *def, item.count, data.rules.stackLimit);
    if (!placed) return false;
  }
  c.stones = saturatingAdd(c.stones, stones);
  return true;
}

}  // namespace

OfferCheck checkOffer(const Character& c, std::string_view text, const GameData& data) {
  JsonDocument doc;
  if (!doc.parse(text) || !doc.isObject()) return {std::nullopt, std::string(kMalformed)};
  TradeOffer offer;
  std::set<int> slots;
  for (int p = 1; p <= kTradePlaces; ++p) {
    const std::string at = std::to_string(p);
    const std::string id = doc.text(at + "/ID");
    if (id.empty() || id == "0") continue;
    auto slot = bagIndex(doc.text(at + "/背包ID"));
    auto count = amount(doc.text(at + "/数量"), data.rules.stackLimit);
    if (!slot || !count || *count < 1 || !isDecimalDigits(id) || id.size() > 9 || !slots.insert(*slot).second)
      return {std::nullopt, std::string(kMalformed)};
    const ItemRecord& held = c.bag[static_cast<std::size_t>(*slot)];
    const ItemDef* def = data.item(held.id);
    if (held.empty() || def == nullptr || held.id != leadingInteger(id))
      return {std::nullopt, "交易的物品已不在背包中，交易取消。"};
    if (!tradable(*def, data.economy.trade)) return {std::nullopt, def->name + "无法交易，交易取消。"};
    if (held.count < *count) return {std::nullopt, def->name + "数量不足，交易取消。"};
    ItemRecord shown = held;
    shown.count = *count;
    offer.places.push_back({*slot, shown});
  }
  auto stones = amount(doc.text("灵石").empty() ? std::string("0") : doc.text("灵石"), c.stones);
  if (!stones) return {std::nullopt, "灵石不足，交易取消。"};
  offer.stones = *stones;
  return {std::move(offer), {}};
}

std::string offerText(const TradeOffer& offer) {
  JsonDocument doc;
  for (int p = 1; p <= kTradePlaces; ++p) {
    const std::string at = std::to_string(p);
    ItemRecord record;
    int slot = 0;
    if (p <= static_cast<int>(offer.places.size())) {
      const TradePlace& place = offer.places[static_cast<std::size_t>(p - 1)];
      record = place.item;
      slot = place.slot + 1;
    }
    doc.setText(at + "/背包ID", std::to_string(slot));
    doc.setText(at + "/ID", std::to_string(record.id));
    doc.setText(at + "/类型", std::to_string(record.kind));
    doc.setText(at + "/数量", std::to_string(record.count));
    doc.setText(at + "/耐久", std::to_string(record.durability));
    doc.setText(at + "/数值", std::to_string(record.level));
  }
  doc.setText("灵石", std::to_string(offer.stones));
  return doc.toText();
}

std::optional<std::string> exchangeOffers(Character& a, const TradeOffer& fromA, Character& b, const TradeOffer& fromB,
                                          const GameData& data) {
  if (!stillHeld(a, fromA) || !stillHeld(b, fromB)) return "交易的物品或灵石已有变动，交易取消。";
  Character na = a;
  Character nb = b;
  const std::vector<ItemRecord> itemsA = takeOffer(na, fromA);
  const std::vector<ItemRecord> itemsB = takeOffer(nb, fromB);
  if (!give(na, itemsB, fromB.stones, data) || !give(nb, itemsA, fromA.stones, data)) return "背包空间不足，交易取消。";
  a = std::move(na);
  b = std::move(nb);
  return std::nullopt;
}

std::optional<std::string> TradeBook::takeAsk(const std::string& target) {
  auto it = asks_.find(target);
  if (it == asks_.end()) return std::nullopt;
  std::string applicant = std::move(it->second);
  asks_.erase(it);
  return applicant;
}

void TradeBook::open(const std::string& a, const std::string& b) {
  auto trade = std::make_shared<Trade>();
  trade->sides[0].key = a;
  trade->sides[1].key = b;
  trades_[a] = trade;
  trades_[b] = trade;
}

TradeBook::Trade* TradeBook::find(const std::string& key) {
  auto it = trades_.find(key);
  return it == trades_.end() ? nullptr : it->second.get();
}

std::optional<std::string> TradeBook::close(const std::string& key) {
  asks_.erase(key);
  std::erase_if(asks_, [&](const auto& ask) { return ask.second == key; });
  auto it = trades_.find(key);
  if (it == trades_.end()) return std::nullopt;
  std::string partner = it->second->partnerOf(key).key;
  trades_.erase(it);
  trades_.erase(partner);
  return partner;
}

}  // namespace qinglan::zone
