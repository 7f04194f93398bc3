#pragma once
// What the pack is drawn from besides the generator itself: the zone's item
// catalogue and realm table. Both are optional; a missing or broken file
// leaves its part of the pack out and says why.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qinglan::resources {

struct ItemArt {
  std::string id;    // decimal digits only: it becomes a file name
  std::string name;  // 名称, UTF-8
  std::string kind;  // 类型: "1".."6", or another kind (skills, techniques)
  int rarity = 0;    // 品质, clamped to 0..4
  std::string slot;  // 槽位 of a treasure: "武器", "服饰", "特殊" or empty
};

struct RealmTable {
  std::vector<std::string> thresholds;
  std::map<std::string, std::vector<std::string>> races;  // race code → realm names by level
};

template <class T>
struct Loaded {
  std::optional<T> value;
  std::vector<std::string> notes;  // why the value is missing, or what was skipped
};

// Items keyed by ID in catalogue order. Entries whose ID is not decimal digits
// are skipped with a note.
Loaded<std::vector<ItemArt>> parseItemCatalogue(std::string_view utf8Json);
Loaded<RealmTable> parseRealmTable(std::string_view utf8Json);

Loaded<std::vector<ItemArt>> loadItemCatalogue(const std::filesystem::path& file);
Loaded<RealmTable> loadRealmTable(const std::filesystem::path& file);

struct PackInputs {
  std::vector<ItemArt> items;        // empty when the catalogue is missing
  std::optional<RealmTable> realms;  // absent when the realm table is missing
};

}  // namespace qinglan::resources
