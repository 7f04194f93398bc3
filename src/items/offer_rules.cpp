#include "items/offer_rules.h"

#include <algorithm>
#include <limits>

#include "items/quantity_prompt_rules.h"
#include "protocol/text.h"

namespace qinglan {
namespace {

constexpr std::string_view kMembers[] = {"背包ID", "ID", "类型", "数量", "耐久", "数值"};

BagGrid filtered(std::string_view bagText, bool (*keep)(const ItemRecord&)) {
  BagGrid grid = bagGrid(bagText);
  std::erase_if(grid.cells, [&](const BagGrid::Cell& cell) { return !keep(cell.record); });
  return grid;
}

}  // namespace

JsonDocument emptySlotContainer(int places, bool withStones) {
  JsonDocument doc;
  for (int p = 1; p <= places; ++p)
    for (std::string_view member : kMembers) doc.setText(std::to_string(p) + "/" + std::string(member), "0");
  if (withStones) doc.setText("灵石", "0");
  return doc;
}

ItemRecord placeRecord(const JsonDocument& container, int place) {
  ItemRecord r = readItemRecord(container, std::to_string(place));
  r.bagSlot = container.text(std::to_string(place) + "/背包ID");
  return r;
}

BagGrid tradeBag(std::string_view bagText) {
  return filtered(bagText, [](const ItemRecord& r) {
    return !r.isEmpty() && r.kind != "5" && r.id != "10008" && r.id != "30008";
  });
}

BagGrid alchemyBag(std::string_view bagText) {
  return filtered(bagText, [](const ItemRecord& r) { return !r.isEmpty() && r.kind != "5"; });
}

std::optional<std::string_view> loadSlot(JsonDocument& container, int places, const BagGrid& bag, int bagSlot,
                                         std::string_view typed, const LoadNotices& notices) {
  const long long wanted = typedQuantity(typed);
  if (wanted < 1) return notices.tooFew;
  const std::string slotText = std::to_string(bagSlot);
  for (int p = 1; p <= places; ++p) {
    const std::string at = std::to_string(p);
    const std::string held = container.text(at + "/背包ID");
    if (held != "0" && held != slotText) {
      if (p == places) return notices.full;
      continue;
    }
    const ItemRecord* record = bagRecord(bag, bagSlot);
    if (record == nullptr || typedQuantity(record->count) < wanted) return notices.tooMany;
    container.setText(at + "/背包ID", slotText);
    container.setText(at + "/ID", record->id);
    container.setText(at + "/类型", record->kind);
    container.setText(at + "/数量", typed);
    container.setText(at + "/耐久", record->durability);
    container.setText(at + "/数值", record->level);
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string_view> setOfferStones(JsonDocument& offer, std::string_view typed,
                                               std::string_view stonesHeld) {
  const long long wanted = typedQuantity(typed);
  if (wanted < 1 || typedQuantity(stonesHeld) < wanted) return kOfferStonesNotice;
  offer.setText("灵石", typed);
  return std::nullopt;
}

std::string furnaceMaterials(const JsonDocument& furnace) {
  std::vector<std::string> objects;
  for (int p = 1; p <= kFurnacePlaces; ++p) {
    const std::string at = std::to_string(p);
    if (typedQuantity(furnace.text(at + "/数量")) <= 0) continue;
    JsonDocument object;
    object.setText("ID", furnace.text(at + "/ID"));
    object.setText("数量", furnace.text(at + "/数量"));
    objects.push_back(object.toText());
  }
  if (objects.empty()) return {};
  std::string text = "[";
  for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? "," : "") + objects[i];
  return text + "]";
}

bool keepWhatTheBagHolds(JsonDocument& container, int places, const BagGrid& bag) {
  bool emptied = false;
  for (int p : filledPlaces(container, places)) {
    const ItemRecord place = placeRecord(container, p);
    const long long slot = leadingInteger(place.bagSlot);
    const ItemRecord* held =
        slot > 0 && slot <= std::numeric_limits<int>::max() ? bagRecord(bag, static_cast<int>(slot)) : nullptr;
    if (held && held->id == place.id && typedQuantity(held->count) >= typedQuantity(place.count)) continue;
    for (std::string_view member : kMembers) container.setText(std::to_string(p) + "/" + std::string(member), "0");
    emptied = true;
  }
  return emptied;
}

std::vector<int> filledPlaces(const JsonDocument& container, int places) {
  std::vector<int> filled;
  for (int p = 1; p <= places; ++p) {
    const std::string id = container.text(std::to_string(p) + "/ID");
    if (!id.empty() && id != "0") filled.push_back(p);
  }
  return filled;
}

}  // namespace qinglan
