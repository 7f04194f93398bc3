#include "items/item_record.h"

#include <charconv>
#include <string>

#include "protocol/json_document.h"

namespace qinglan {
namespace {

// The slot number a member name stands for: "1" to "size" as written by
// std::to_string (no sign, no leading zero); 0 for any other name.
int slotNumber(std::string_view name, int size) {
  if (name.empty() || name.front() == '0') return 0;
  int n = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
  if (error != std::errc() || end != name.data() + name.size() || n < 1 || n > size) return 0;
  return n;
}

}  // namespace

ItemRecord readItemRecord(const JsonDocument& doc, std::string_view prefix) { return readItemRecord(doc.view(prefix)); }

ItemRecord readItemRecord(const JsonView& record) {
  ItemRecord r;
  // The first member of a name counts, as a lookup by name would find it.
  struct Field {
    std::string_view name;
    std::string ItemRecord::*member;
    bool seen = false;
  };
  Field fields[] = {{"ID", &ItemRecord::id},      {"类型", &ItemRecord::kind},       {"数量", &ItemRecord::count},
                    {"数值", &ItemRecord::level}, {"耐久", &ItemRecord::durability}, {"背包ID", &ItemRecord::bagSlot}};
  if (!record.isObject()) return r;
  record.forEachMember([&](std::string_view name, const JsonView& value) {
    for (Field& f : fields) {
      if (f.seen || f.name != name) continue;
      f.seen = true;
      r.*f.member = value.text();
      return;
    }
  });
  return r;
}

std::vector<ItemRecord> readSlotContainer(const JsonDocument& container, int fixedSize) {
  return readSlotContainer(container.view(), fixedSize);
}

std::vector<ItemRecord> readSlotContainer(const JsonView& container, int fixedSize) {
  const int size = fixedSize > 0 ? fixedSize : container.memberCount();
  std::vector<ItemRecord> records(static_cast<std::size_t>(size));
  std::vector<bool> read(records.size());
  container.forEachMember([&](std::string_view name, const JsonView& value) {
    const int n = slotNumber(name, size);
    if (n == 0 || read[static_cast<std::size_t>(n - 1)]) return;
    read[static_cast<std::size_t>(n - 1)] = true;
    records[static_cast<std::size_t>(n - 1)] = readItemRecord(value);
  });
  return records;
}

}  // namespace qinglan
