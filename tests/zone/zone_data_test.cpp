// The shipped content: it loads, every text survives the trip to GBK that
// the wire and the catalogue take, and the catalogue has what the client's
// windows look up. A broken data file stops the zone with a clear reason.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "protocol/json_document.h"
#include "protocol/text.h"
#include "zone/connection/zone_options.h"
#include "zone/content/content_file.h"
#include "zone/content/game_data_loader.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using zone::GameData;
using zone::ItemDef;
using zone::TreasureSlot;

TEST(ZoneContent, EveryTextHasAGbkForm) {
  const GameData& data = shippedData();
  ASSERT_FALSE(data.items.empty());
  for (const std::string* text : {&data.catalogueJson, &data.announcement, &data.agreement, &data.welcome}) {
    EXPECT_EQ(gbkToUtf8(utf8ToGbk(*text)), *text);
  }
  for (const auto& [race, names] : data.realmNames)
    for (const auto& name : names) EXPECT_EQ(gbkToUtf8(utf8ToGbk(name)), name) << name;
}

TEST(ZoneContent, CatalogueHasWhatTheWindowsLookUp) {
  const GameData& data = shippedData();
  std::set<int> kinds;
  std::set<int> specialTypes;
  std::set<TreasureSlot> slots;
  for (const auto& [id, def] : data.items) {
    kinds.insert(def.kindNumber);
    if (def.kindNumber == 2) slots.insert(def.slot);
    if (def.slot == TreasureSlot::Special) specialTypes.insert(def.specialType);
  }
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(slots, (std::set<TreasureSlot>{TreasureSlot::Weapon, TreasureSlot::Robe, TreasureSlot::Special}));
  EXPECT_EQ(specialTypes, (std::set<int>{1, 2, 3, 4, 5}));
  ASSERT_NE(data.item(10008), nullptr);
  ASSERT_NE(data.item(30008), nullptr);
  // The sect hall shows four consecutive techniques from each sect's first.
  for (int first : {2001, 2005, 2009})
    for (int id = first; id < first + 4; ++id) {
      ASSERT_NE(data.item(id), nullptr) << id;
      EXPECT_EQ(data.item(id)->kind, "功法");
    }
  for (int id = 1001; id <= 1009; ++id) EXPECT_EQ(data.item(id)->kind, "技能") << id;
}

TEST(ZoneContent, CatalogueFileHasTheSharedShape) {
  // The icon generator and the client read items.json itself.
  JsonDocument doc;
  ASSERT_TRUE(doc.parse(shippedData().catalogueJson));
  for (const std::string& id : doc.memberNames()) {
    for (const char* member : {"名称", "描述", "类型", "品质"}) EXPECT_TRUE(doc.has(id + "/" + member)) << id;
    if (doc.text(id + "/类型") == "2") {
      for (const char* member : {"武学", "道法", "防御", "血量", "身法", "耐久", "槽位"})
        EXPECT_TRUE(doc.has(id + "/" + member)) << id << member;
      EXPECT_EQ(doc.has(id + "/特殊类型"), doc.text(id + "/槽位") == "特殊") << id;
    }
  }
}

TEST(ZoneContent, RealmTableHasANamePerThresholdAndRace) {
  const GameData& data = shippedData();
  ASSERT_GT(data.maxLevel(), 3);
  for (int race : {1, 2, 3}) EXPECT_EQ(data.realmNames.at(race).size(), data.thresholds.size());
}

TEST(ZoneContent, RulesNameOnlyCatalogueItems) {
  const GameData& data = shippedData();
  for (const auto& [id, price] : data.shop) EXPECT_NE(data.item(id), nullptr);
  for (const auto& [id, rule] : data.rules.open)
    for (const auto& grant : rule.items) EXPECT_NE(data.item(grant.id), nullptr);
  EXPECT_FALSE(data.zones.empty());
}

// A copy of the content with one file replaced.
std::string loadWith(const TempDir& dir, const std::string& file, const std::string& text) {
  auto content = dir.path() / "content";
  std::filesystem::remove_all(content);
  std::filesystem::copy(zoneContentDir(), content, std::filesystem::copy_options::recursive);
  std::ofstream(content / file, std::ios::binary | std::ios::trunc) << text;
  auto loaded = zone::loadGameData(content);
  return loaded ? std::string() : loaded.error();
}

// The load error of the shipped content with one text of a file replaced.
std::string loadBroken(const TempDir& dir, const std::string& file, std::string_view shipped, std::string_view broken) {
  std::string text = *zone::readWholeFile(zoneContentDir() / file);
  const std::size_t at = text.find(shipped);
  EXPECT_NE(at, std::string::npos) << shipped;
  if (at == std::string::npos) return {};
  text.replace(at, shipped.size(), broken);
  return loadWith(dir, file, text);
}

// One text of a shipped file replaced, and what the load error must name.
struct BrokenEntry {
  const char* shipped;
  const char* broken;
  const char* reason;
};

void expectRefused(const std::string& file, std::initializer_list<BrokenEntry> entries) {
  TempDir dir;
  for (const BrokenEntry& e : entries)
    EXPECT_NE(loadBroken(dir, file, e.shipped, e.broken).find(e.reason), std::string::npos) << e.broken;
}

TEST(BrokenContent, NamesTheFileAndTheEntry) {
  TempDir dir;
  struct Case {
    const char* file;
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"items.json", "{\"1\":{\"名称\":\"a\",\"描述\":\"b\",\"类型\":\"9\",\"品质\":0}}", "items.json: 1/类型"},
      {"items.json", "{\"x\":{}}", "items.json: x"},
      {"items.json", "{\"5\":{\"名称\":\"剑\",\"描述\":\"\",\"类型\":\"2\",\"品质\":1}}", "items.json: 5/槽位"},
      {"items.json", "{\"7\":{\"名称\":\"剑诀\",\"描述\":\"\",\"类型\":\"技能\",\"品质\":1}}", "items.json: 7/槽位"},
      {"realms.json", "{\"thresholds\":[10,5],\"races\":{}}", "realms.json: thresholds/1"},
      {"shop.json", "{\"424242\":10}", "shop.json: /424242"},
      {"zones.json", "not json", "zones.json: not valid JSON"},
      {"town.json",
       "{\"古墓\":{\"星期\":[\"星期二\"]},\"花月媒\":{\"星期\":[\"星期一\"]},\"演武擂台\":{\"星期\":[\"星期日\"]},"
       "\"户部\":{\"改名卡\":\"424242\",\"改名灵石\":100,\"改密灵石\":100}}",
       "town.json: 户部/改名卡"},
  };
  for (const Case& c : cases) {
    std::string error = loadWith(dir, c.file, c.text);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << " gave: " << error;
  }
}

TEST(BrokenContent, AComprehensionTeachesOnlySkillsAndTechniques) {
  TempDir dir;
  std::string rules = *zone::readWholeFile(zoneContentDir() / "rules.json");
  const std::string taught = R"({"领悟": "1001"})";
  ASSERT_NE(rules.find(taught), std::string::npos);
  rules.replace(rules.find(taught), taught.size(), R"({"领悟": "10001"})");  // a herb
  EXPECT_NE(loadWith(dir, "rules.json", rules).find("rules.json: 参悟/40011/领悟"), std::string::npos);
}

TEST(BrokenContent, AnEconomyThatMakesSomethingFromNothingIsRefusedByName) {
  TempDir dir;
  struct Case {
    const char* file;
    const char* shipped;
    const char* broken;
    const char* reason;
  };
  const Case cases[] = {
      {"shop.json", R"("50002": 240)", R"("50002": 180)",
       "stones from nothing: 灵石袋 (50002) costs 180 in shop.json and is opened for 200 stones' worth on average"},
      {"rules.json", R"("价格": {)", R"("价格": {"10001": 50, )",
       "stones from nothing: 止血草 (10001) costs 20 in shop.json and is sold for 50"},
      {"rules.json", R"("50003": {"灵石": [0, 0], "物品": [)",
       R"("50003": {"灵石": [0, 0], "物品": [{"ID": "50003", "数量": [1, 1], "概率": 100}, )",
       "items from nothing: opening 宝箱 (50003) → 宝箱 (50003) gives it back"},
      {"economy.json", R"("配方": [)", R"("配方": [{"材料": {"10001": 1}, "丹药": "10003", "数量": 1, "成功": 100}, )",
       "stones from nothing: the recipe of 元气丹 (10003) takes materials that cost 20 in shop.json and yields 80"},
      {"economy.json", R"("配方": [)", R"("配方": [{"材料": {"30001": 1}, "丹药": "30001", "数量": 2, "成功": 100}, )",
       "items from nothing: the recipe of 灵草 (30001) gives more of it than it takes"},
  };
  for (const Case& c : cases) {
    std::string text = *zone::readWholeFile(zoneContentDir() / c.file);
    ASSERT_NE(text.find(c.shipped), std::string::npos) << c.shipped;
    text.replace(text.find(c.shipped), std::string_view(c.shipped).size(), c.broken);
    const std::string error = loadWith(dir, c.file, text);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.reason << "\n gave: " << error;
  }
  EXPECT_EQ(loadWith(dir, "shop.json", *zone::readWholeFile(zoneContentDir() / "shop.json")), "")
      << "the shipped economy makes nothing from nothing";
}

TEST(BrokenContent, TheForgesOddsFitInAHundredAndLevelZeroCannotFall) {
  expectRefused("rules.json",
                {{R"({"灵石": 100, "成功": 85, "降级": 0,)", R"({"灵石": 100, "成功": 85, "降级": 5,)",
                  "rules.json: 强化/等级/0/降级"},
                 {R"({"灵石": 200, "成功": 75,)", R"({"灵石": 200, "成功": 95,)", "rules.json: 强化/等级/1: odds"}});
}

TEST(BrokenContent, TheArenaNeedsRealDaysAndWholeSeconds) {
  expectRefused(
      "town.json",
      {{R"("演武擂台": {"星期": ["星期日"]})", R"("演武擂台": {"星期": ["周日"]})", "town.json: 演武擂台/星期"},
       {R"("演武擂台": {"星期": ["星期日"]})", R"("演武擂台": {"星期": []})", "town.json: 演武擂台/星期"}});
  expectRefused("meeting.json", {{R"("冷却秒": 300)", R"("冷却秒": -1)", "meeting.json: 演武榜/冷却秒"},
                                 {R"("挑战灵石": 100)", R"("挑战灵石": "百")", "meeting.json: 演武榜/挑战灵石"}});
}

TEST(ZoneOptionsParsing, TakesTheDocumentedOptions) {
  auto parsed = zone::parseZoneOptions({"--http", "0.0.0.0:80", "--game", "[::1]:9400", "--data", "/tmp/z", "--tick",
                                        "3", "--date-picture", "yyyy-MM-ddabc", "--client", "/bin/q"});
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->http.host, "0.0.0.0");
  EXPECT_EQ(parsed->http.port, 80);
  EXPECT_EQ(parsed->game.host, "::1");
  EXPECT_EQ(parsed->game.port, 9400);
  EXPECT_EQ(parsed->tickSeconds, 3);
  EXPECT_EQ(parsed->datePicture, "yyyy-MM-ddabc");
  EXPECT_EQ(parsed->clientPath, std::filesystem::path("/bin/q"));

  auto defaults = zone::parseZoneOptions({});
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->http.port, 8087);
  EXPECT_EQ(defaults->game.port, 9300);
  EXPECT_EQ(defaults->datePicture, "yy-M-ddqlx");
}

TEST(ZoneOptionsParsing, RefusesWhatItCannotUse) {
  for (std::vector<std::string_view> args : std::vector<std::vector<std::string_view>>{{"--http", "8087"},
                                                                                       {"--game", "host:99999"},
                                                                                       {"--tick", "0"},
                                                                                       {"--tick", "2s"},
                                                                                       {"--data"},
                                                                                       {"--bogus", "1"},
                                                                                       {"--date-picture", ""}}) {
    EXPECT_FALSE(zone::parseZoneOptions(args)) << args.front();
  }
}

TEST(ZoneOptionsParsing, DefaultDataFolderFollowsXdg) {
  EXPECT_EQ(zone::defaultDataDir("/x/data", "/home/a"), std::filesystem::path("/x/data/qinglan-zone"));
  EXPECT_EQ(zone::defaultDataDir(nullptr, "/home/a"), std::filesystem::path("/home/a/.local/share/qinglan-zone"));
  EXPECT_EQ(zone::defaultDataDir("relative", nullptr), std::filesystem::path("qinglan-zone-data"));
}

}  // namespace
}  // namespace qinglan::test
