#pragma once
// The trade offer and the alchemy furnace without widgets: both are slot
// containers filled from the window's copy of the bag, one place per bag
// slot (the same slot again replaces its amount), with the stones of an
// offer and the material list a furnace sends.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/bag_rules.h"
#include "protocol/json_document.h"

namespace qinglan {

inline constexpr int kTradePlaces = 5;
inline constexpr int kFurnacePlaces = 20;

// Places "1".."places", each with 背包ID, ID, 类型, 数量, 耐久, 数值 at "0";
// an offer (withStones) ends with 灵石 "0".
JsonDocument emptySlotContainer(int places, bool withStones);

// The place's record (bagSlot is its 背包ID).
ItemRecord placeRecord(const JsonDocument& container, int place);

// The bag as the trade window lists it: no empty slots, no kind "5", not
// the bound items 10008 and 30008.
BagGrid tradeBag(std::string_view bagText);
// The bag as the alchemy room lists it: no kind "5".
BagGrid alchemyBag(std::string_view bagText);

// The notices of loading one bag slot; each window titles them itself.
struct LoadNotices {
  std::string_view tooFew;   // the amount is below 1
  std::string_view full;     // every place holds another slot
  std::string_view tooMany;  // more than the slot holds
};
inline constexpr LoadNotices kTradeNotices{"数量必须大于1", "交易栏已满", "物品交易数量必须小于等于您所拥有的数量。"};
inline constexpr LoadNotices kFurnaceNotices{"数量必须大于1", "丹炉已满。", "材料数量必须小于等于您所拥有的数量。"};

// Puts `typed` of the bag slot into the first place that is empty or
// already holds that slot; the notice to show, if any. A refused load
// leaves the container as it was.
std::optional<std::string_view> loadSlot(JsonDocument& container, int places, const BagGrid& bag, int bagSlot,
                                         std::string_view typed, const LoadNotices& notices);

inline constexpr std::string_view kOfferStonesNotice = "灵石数量必须大于1，且小于等于您所拥有的灵石";
// Sets the offer's 灵石 to `typed` when it is at least 1 and no more than
// the stones held; otherwise the notice.
std::optional<std::string_view> setOfferStones(JsonDocument& offer, std::string_view typed,
                                               std::string_view stonesHeld);

// The 炼丹材料 text: [{"ID":…,"数量":…}, …] for each place, in order, whose
// amount is above 0; empty text for an empty furnace.
std::string furnaceMaterials(const JsonDocument& furnace);

// Empties every place whose bag slot, in the bag the zone sent last, no
// longer holds that item or holds less of it than the place names: after a
// brew the spent materials leave the furnace, what is still there stays.
// True when a place was emptied.
bool keepWhatTheBagHolds(JsonDocument& container, int places, const BagGrid& bag);

// The filled places of a container (1-based), for the drawing of its list.
std::vector<int> filledPlaces(const JsonDocument& container, int places);

}  // namespace qinglan
