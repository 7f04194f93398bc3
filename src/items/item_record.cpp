#include "items/item_record.h"

#include <string>

#include "core/json_document.h"

namespace qinglan {

ItemRecord readItemRecord(const JsonDocument& doc, std::string_view prefix) {
  std::string base(prefix);
  if (!base.empty()) base += '/';
  auto read = [&](std::string_view member) { return doc.text(base + std::string(member)); };
  return ItemRecord{read("ID"), read("类型"), read("数量"), read("数值"), read("耐久"), read("背包ID")};
}

std::vector<ItemRecord> readSlotContainer(const JsonDocument& container, int fixedSize) {
  int size = fixedSize > 0 ? fixedSize : container.memberCount();
  std::vector<ItemRecord> records;
  records.reserve(static_cast<std::size_t>(size));
  for (int n = 1; n <= size; ++n) records.push_back(readItemRecord(container, std::to_string(n)));
  return records;
}

}  // namespace qinglan
