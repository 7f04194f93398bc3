#pragma once
// Putting items into the bag and taking them out. Treasures take one slot
// each; everything else stacks up to the stack limit per slot.

#include <optional>

#include "zone/content/game_data.h"
#include "zone/rules/character.h"

namespace qinglan::zone {

// The bag slot number "1".."80" as an index into Bag; nothing otherwise.
std::optional<int> bagIndex(std::string_view slotText);

int freeSlots(const Bag& bag);

// A fresh record of `count` of the item (treasures at full durability).
ItemRecord newRecord(const ItemDef& def, long long count);

// Adds all of `count` or nothing; false when the bag has no room for it.
bool addToBag(Bag& bag, const ItemDef& def, long long count, long long stackLimit);

// Puts one whole record (a treasure taken off, say) into the first free slot.
bool putInBag(Bag& bag, const ItemRecord& record);

// Takes `count` from the slot; the slot empties when nothing is left.
void takeFromSlot(ItemRecord& slot, long long count);

// Takes one of the item from the first slot holding it; false when none does.
bool takeOne(Bag& bag, int itemId);

}  // namespace qinglan::zone
