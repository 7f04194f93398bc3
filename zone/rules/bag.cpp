#include "zone/rules/bag.h"

#include "protocol/text.h"

namespace qinglan::zone {

std::optional<int> bagIndex(std::string_view slotText) {
  if (!isDecimalDigits(slotText) || slotText.size() > 2) return std::nullopt;
  long long n = leadingInteger(slotText);
  if (n < 1 || n > kBagSlots) return std::nullopt;
  return static_cast<int>(n - 1);
}

int freeSlots(const Bag& bag) {
  int n = 0;
  for (const auto& slot : bag) n += slot.empty() ? 1 : 0;
  return n;
}

ItemRecord newRecord(const ItemDef& def, long long count) {
  ItemRecord r;
  r.id = def.id;
  r.kind = def.kindNumber;
  r.count = count;
  r.durability = def.kindNumber == 2 ? def.durability : 0;
  return r;
}

bool addToBag(Bag& bag, const ItemDef& def, long long count, long long stackLimit) {
  if (count < 1 || def.kindNumber == 0) return false;
  Bag trial = bag;
  long long left = count;
  bool stacks = def.kindNumber != 2;
  if (stacks) {
    for (auto& slot : trial) {
      if (left == 0) break;
      if (slot.id != def.id || slot.count >= stackLimit) continue;
      long long room = stackLimit - slot.count;
      long long put = left < room ? left : room;
      slot.count += put;
      left -= put;
    }
  }
  for (auto& slot : trial) {
    if (left == 0) break;
    if (!slot.empty()) continue;
    long long put = stacks ? (left < stackLimit ? left : stackLimit) : 1;
    slot = newRecord(def, put);
    left -= put;
  }
  if (left > 0) return false;
  bag = trial;
  return true;
}

bool putInBag(Bag& bag, const ItemRecord& record) {
  for (auto& slot : bag) {
    if (slot.empty()) {
      slot = record;
      return true;
    }
  }
  return false;
}

void takeFromSlot(ItemRecord& slot, long long count) {
  slot.count -= count;
  if (slot.count <= 0) slot = ItemRecord{};
}

bool takeOne(Bag& bag, int itemId) {
  for (ItemRecord& slot : bag)
    if (slot.id == itemId && slot.count > 0) {
      takeFromSlot(slot, 1);
      return true;
    }
  return false;
}

}  // namespace qinglan::zone
