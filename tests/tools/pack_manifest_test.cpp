#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "pack_test_support.h"
#include "resources/pack_manifest.h"

namespace qinglan::resources {
namespace {

PackInputs fixtureInputs() {
  PackInputs inputs;
  inputs.items = *loadItemCatalogue(test::kFixtures / "items.json").value;
  inputs.realms = *loadRealmTable(test::kFixtures / "realms.json").value;
  return inputs;
}

std::set<std::string> paths(const std::vector<PackEntry>& manifest) {
  std::set<std::string> out;
  for (const PackEntry& entry : manifest) out.insert(entry.path);
  return out;
}

// Every file the client opens by name, written out from the windows that
// open them rather than from the generator's own tables.
std::vector<std::string> filesTheClientOpens() {
  std::vector<std::string> files;
  for (const char* scene :
       {"地图_背景",   "功法_背景_1", "功法_背景_2",   "修炼_背景",    "挑战_背景",   "宗门_背景",   "天道山_背景",
        "仙妖谷_背景", "万魔渊_背景", "仙府_背景",     "仙府_夜_背景", "花月媒_背景", "炼丹_背景",   "百晓通_背景",
        "户部_背景",   "古墓_背景",   "演武擂台_背景", "法宝_背景",    "钱万宝_背景", "闲云城_背景", "灵石矿_背景",
        "活动_背景",   "背景_1",      "背景_2",        "背景_3"})
    files.push_back(std::string("背景/") + scene + ".jpg");
  // World-map places and dungeons, the sect's trial grounds: place + "_背景".
  for (const char* place :
       {"荒岩州", "鬼怒岛",   "天清峰",     "雷泽丘",   "西魔界",   "东羽岛",   "药仙谷",   "玄冰潭",
        "黑岩山", "白马湖",   "异族",       "炼妖塔",   "天道山",   "仙妖谷",   "万魔渊",   "龙",
        "凤",     "宗门后山", "宗门演武场", "宗门主峰", "宗门东峰", "宗门西峰", "宗门南峰", "宗门北峰"})
    files.push_back(std::string("背景/") + place + "_背景.jpg");
  for (const char* file :
       {"背景/渡劫_背景.gif", "背景/光效.png", "图标/5.png", "立绘/男_立绘.png", "立绘/女_立绘.png", "描述/1.txt",
        "描述/2.txt", "描述/3.txt", "音效/强化_成功.mp3", "音效/强化_失败.mp3", "音效/强化_损毁.mp3", "数据/战斗记录",
        "界面/云1.png", "界面/云2.png", "界面/边框.png", "界面/图标.png"})
    files.push_back(file);
  return files;
}

TEST(PackManifest, ListsEveryFileTheClientOpens) {
  const std::set<std::string> listed = paths(packManifest(fixtureInputs()));
  for (const std::string& file : filesTheClientOpens()) EXPECT_TRUE(listed.count(file)) << file;
}

TEST(PackManifest, NamesEachFileOnce) {
  const std::vector<PackEntry> manifest = packManifest(fixtureInputs());
  EXPECT_EQ(paths(manifest).size(), manifest.size());
}

TEST(PackManifest, DrawsAnIconForEveryCatalogueItem) {
  const PackInputs inputs = fixtureInputs();
  const std::set<std::string> listed = paths(packManifest(inputs));
  for (const ItemArt& item : inputs.items) EXPECT_TRUE(listed.count("图标/" + item.id + ".png")) << item.id;
}

TEST(PackManifest, KeepsTheSharedBoxIconWhenAnItemIsNumberedFive) {
  PackInputs inputs;
  inputs.items.push_back({"5", "剑", "2", 1, "武器"});
  std::vector<std::string> notes;
  const std::vector<PackEntry> manifest = packManifest(inputs, &notes);
  const auto fives =
      std::count_if(manifest.begin(), manifest.end(), [](const PackEntry& e) { return e.path == "图标/5.png"; });
  EXPECT_EQ(fives, 1);
  const auto five =
      std::find_if(manifest.begin(), manifest.end(), [](const PackEntry& e) { return e.path == "图标/5.png"; });
  EXPECT_EQ(five->kind, ArtKind::SharedIcon);
  EXPECT_FALSE(notes.empty());
}

TEST(PackManifest, LeavesOutWhatMissingInputsWouldMake) {
  std::vector<std::string> notes;
  const std::vector<PackEntry> manifest = packManifest(PackInputs{}, &notes);
  for (const PackEntry& entry : manifest) {
    EXPECT_NE(entry.kind, ArtKind::ItemIcon) << entry.path;
    EXPECT_NE(entry.kind, ArtKind::RealmText) << entry.path;
  }
  EXPECT_EQ(notes.size(), 2u);  // one for the catalogue, one for the realm table
  EXPECT_TRUE(paths(manifest).count("图标/5.png"));
}

TEST(PackManifest, RealmFileMissingForARaceTheTableLacks) {
  PackInputs inputs;
  inputs.realms = RealmTable{{"1"}, {{"1", {"练气"}}, {"3", {"魔徒"}}}};
  std::vector<std::string> notes;
  const std::set<std::string> listed = paths(packManifest(inputs, &notes));
  EXPECT_TRUE(listed.count("描述/1.txt"));
  EXPECT_FALSE(listed.count("描述/2.txt"));
  EXPECT_TRUE(listed.count("描述/3.txt"));
  EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                          [](const std::string& n) { return n.find("描述/2.txt") != std::string::npos; }));
}

}  // namespace
}  // namespace qinglan::resources
