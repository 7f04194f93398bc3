#include <gtest/gtest.h>

#include "pack_test_support.h"
#include "resources/pack_inputs.h"
#include "resources/pack_manifest.h"

namespace qinglan::resources {
namespace {

TEST(ItemCatalogue, ReadsEveryItemWithADecimalId) {
  const auto loaded = loadItemCatalogue(test::kFixtures / "items.json");
  ASSERT_TRUE(loaded.value);
  const std::vector<ItemArt>& items = *loaded.value;
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items.front().id, "1001");
  EXPECT_EQ(items.front().name, "回春丹");
  // "../escape" would name a file outside the icon folder.
  for (const ItemArt& item : items) EXPECT_NE(item.id, "../escape");
  ASSERT_EQ(loaded.notes.size(), 1u);
  EXPECT_NE(loaded.notes[0].find("../escape"), std::string::npos);
}

TEST(ItemCatalogue, TakesRarityAsTextOrNumberAndClampsIt) {
  const auto loaded = parseItemCatalogue(
      R"({"1":{"名称":"甲","类型":2,"品质":"3","槽位":"武器"},"2":{"名称":"乙","类型":"1","品质":9},)"
      R"("3":{"名称":"丙","类型":"1","品质":-1},"4":{"名称":"丁"}})");
  ASSERT_TRUE(loaded.value);
  const auto& items = *loaded.value;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].kind, "2");
  EXPECT_EQ(items[0].rarity, 3);
  EXPECT_EQ(items[0].slot, "武器");
  EXPECT_EQ(items[1].rarity, 4);
  EXPECT_EQ(items[2].rarity, 0);
  EXPECT_EQ(items[3].kind, "");
}

TEST(ItemCatalogue, RefusesWhatIsNotAnObject) {
  for (const char* text : {"", "[1,2]", "{\"1\":", "not json"}) {
    const auto loaded = parseItemCatalogue(text);
    EXPECT_FALSE(loaded.value) << text;
    EXPECT_FALSE(loaded.notes.empty()) << text;
  }
}

TEST(ItemCatalogue, MissingFileSaysWhichFile) {
  const auto loaded = loadItemCatalogue(test::kFixtures / "absent.json");
  EXPECT_FALSE(loaded.value);
  ASSERT_EQ(loaded.notes.size(), 1u);
  EXPECT_NE(loaded.notes[0].find("absent.json"), std::string::npos);
}

TEST(RealmTable, ReadsThresholdsAndNamesPerRace) {
  const auto loaded = loadRealmTable(test::kFixtures / "realms.json");
  ASSERT_TRUE(loaded.value);
  EXPECT_TRUE(loaded.notes.empty());
  EXPECT_EQ(loaded.value->thresholds.size(), 5u);
  EXPECT_EQ(loaded.value->races.at("2").at(2), "妖丹");
}

TEST(RealmTable, NotesWhatDoesNotFit) {
  const auto loaded = parseRealmTable(R"({"thresholds":[1,2],"races":{"1":["甲"],"x":["乙","丙"],"2":"丁"}})");
  ASSERT_TRUE(loaded.value);
  EXPECT_EQ(loaded.value->races.size(), 1u);  // "x" is no race code, "2" has no list
  EXPECT_EQ(loaded.notes.size(), 3u);         // plus race 1 naming one realm for two thresholds
  for (const char* text : {"{}", R"({"thresholds":[],"races":[]})", "[]"})
    EXPECT_FALSE(parseRealmTable(text).value) << text;
}

TEST(RealmFileText, PutsCrLfBetweenLinesOnly) {
  EXPECT_EQ(realmFileText({"练气", "筑基", "金丹"}), "练气\r\n筑基\r\n金丹");
  EXPECT_EQ(realmFileText({}), "");
  // A line break inside a name would move every later realm down a level.
  EXPECT_EQ(realmFileText({"练\r\n气", "筑基"}), "练  气\r\n筑基");
}

}  // namespace
}  // namespace qinglan::resources
