#pragma once
// One slot as the server sends it, and the slot containers ("1", "2", …)
// that the bag, trade offers and the furnace share.

#include <string>
#include <string_view>
#include <vector>

namespace qinglan {

class JsonDocument;
class JsonView;

struct ItemRecord {
  std::string id;          // ID; "0" marks an empty slot
  std::string kind;        // 类型 as recorded for this slot
  std::string count;       // 数量
  std::string level;       // 数值: the 强化 level
  std::string durability;  // 耐久: current durability
  std::string bagSlot;     // 背包ID: only in offers and furnace loads

  // An absent record (no ID at all) counts as empty too: there is nothing
  // to show for it.
  bool isEmpty() const { return id.empty() || id == "0"; }
};

// The record under `prefix` ("3", "法宝/武器"); the empty prefix reads the
// root. Missing members read as empty text.
ItemRecord readItemRecord(const JsonDocument& doc, std::string_view prefix);
// The record that is this value, its members read in one pass.
ItemRecord readItemRecord(const JsonView& record);

// Records 1..n of a slot container, element i holding slot i + 1. With a
// fixed size the container is read up to that size whatever it holds;
// otherwise up to its member count. One pass over the members, whatever
// their order: a bag of tens of thousands reads in linear time.
std::vector<ItemRecord> readSlotContainer(const JsonDocument& container, int fixedSize = 0);
std::vector<ItemRecord> readSlotContainer(const JsonView& container, int fixedSize = 0);

}  // namespace qinglan
