#include "resources/pack_inputs.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "protocol/json_document.h"
#include "protocol/text.h"

namespace qinglan::resources {
namespace {

std::optional<std::string> readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

template <class T>
Loaded<T> missing(const std::filesystem::path& file) {
  Loaded<T> result;
  result.notes.push_back(file.string() + ": cannot be read");
  return result;
}

}  // namespace

Loaded<std::vector<ItemArt>> parseItemCatalogue(std::string_view utf8Json) {
  Loaded<std::vector<ItemArt>> result;
  JsonDocument doc;
  if (!doc.parse(utf8Json) || !doc.isObject()) {
    result.notes.push_back("the item catalogue is not a JSON object");
    return result;
  }
  std::vector<ItemArt> items;
  for (const std::string& id : doc.memberNames()) {
    if (!isDecimalDigits(id)) {
      result.notes.push_back("item ID \"" + id + "\" is not decimal digits: no icon");
      continue;
    }
    ItemArt item;
    item.id = id;
    item.name = doc.text(id + "/名称");
    item.kind = doc.text(id + "/类型");
    item.rarity = static_cast<int>(std::clamp(leadingInteger(doc.text(id + "/品质")), 0LL, 4LL));
    item.slot = doc.text(id + "/槽位");
    items.push_back(std::move(item));
  }
  result.value = std::move(items);
  return result;
}

Loaded<RealmTable> parseRealmTable(std::string_view utf8Json) {
  Loaded<RealmTable> result;
  JsonDocument doc;
  if (!doc.parse(utf8Json) || !doc.isArray("thresholds") || !doc.isObject("races")) {
    result.notes.push_back("the realm table needs \"thresholds\" (array) and \"races\" (object)");
    return result;
  }
  RealmTable table;
  for (int i = 0; i < doc.memberCount("thresholds"); ++i)
    table.thresholds.push_back(doc.text("thresholds/" + std::to_string(i)));
  for (const std::string& race : doc.memberNames("races")) {
    const std::string path = "races/" + race;
    if (!isDecimalDigits(race) || !doc.isArray(path)) {
      result.notes.push_back("race \"" + race + "\" is not a code with a list of names: skipped");
      continue;
    }
    std::vector<std::string>& names = table.races[race];
    for (int i = 0; i < doc.memberCount(path); ++i) names.push_back(doc.text(path + "/" + std::to_string(i)));
    if (names.size() != table.thresholds.size())
      result.notes.push_back("race " + race + " names " + std::to_string(names.size()) + " realms for " +
                             std::to_string(table.thresholds.size()) + " thresholds");
  }
  result.value = std::move(table);
  return result;
}

Loaded<std::vector<ItemArt>> loadItemCatalogue(const std::filesystem::path& file) {
  auto text = readWhole(file);
  if (!text) return missing<std::vector<ItemArt>>(file);
  return parseItemCatalogue(*text);
}

Loaded<RealmTable> loadRealmTable(const std::filesystem::path& file) {
  auto text = readWhole(file);
  if (!text) return missing<RealmTable>(file);
  return parseRealmTable(*text);
}

}  // namespace qinglan::resources
