#include "account/character_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace qinglan {
namespace {

std::string sheetText(const std::string& race, const std::string& level, const std::string& partner,
                      const std::string& weaponId = "101") {
  return R"({"种族":")" + race + R"(","性别":"男","道侣":")" + partner + R"(","修为":"1200","等级":)" + level +
         R"(,"天赋":"上品","在线":"90","运势":"3",)"
         R"("属性":{"血量":"500","防御":"40","武学":"30","道法":"20","身法":"10","战斗力":"999"},)"
         R"("法宝":{"武器":{"ID":")" +
         weaponId + R"(","数值":"3","耐久":"45"},"服饰":{"ID":"0"},"特殊":{"ID":"88","数值":"1","耐久":"9"}}})";
}

class SheetFilling : public ::testing::Test {
 protected:
  void SetUp() override {
    run.write("资源/描述/1.txt", "炼气\r\n筑基\r\n金丹");
    run.write("资源/描述/2.txt", "妖兵\r\n妖将\r\n妖王");
    run.write("资源/描述/3.txt", "魔徒\r\n魔将\r\n魔尊");
  }
  CharacterSheetView fill(const std::string& text) {
    auto sheet = parseCharacterSheet(text);
    EXPECT_TRUE(sheet.has_value());
    return sheet ? characterSheetView(*sheet, run.path()) : CharacterSheetView{};
  }
  test::TempDir run;
};

TEST_F(SheetFilling, AllLabelsFromOneMessage) {
  CharacterSheetView view = fill(sheetText("2", "\"3\"", "白素"));
  EXPECT_EQ(view.race, "种族：妖族");
  EXPECT_EQ(view.gender, "性别：男");
  EXPECT_EQ(view.portrait, "资源/立绘/男_立绘.png");
  EXPECT_EQ(view.partner, "道侣：白素");
  EXPECT_EQ(view.cultivation, "修为：1200");
  EXPECT_EQ(view.realm, "境界：妖王");
  EXPECT_EQ(view.talent, "天赋：上品");
  EXPECT_EQ(view.online, "在线：90分钟");
  EXPECT_EQ(view.fortune, "运势：3");
  EXPECT_EQ(view.health, "血量：500上限");
  EXPECT_EQ(view.defence, "防御：40");
  EXPECT_EQ(view.martial, "武学：30");
  EXPECT_EQ(view.dao, "道法：20");
  EXPECT_EQ(view.agility, "身法：10");
  EXPECT_EQ(view.power, "战力：999");
  EXPECT_EQ(view.slotIcons[0], "资源/图标/101.png");
  EXPECT_EQ(view.slotIcons[1], std::nullopt);  // ID "0"
  EXPECT_EQ(view.slotIcons[2], "资源/图标/88.png");
}

TEST_F(SheetFilling, RaceLabel) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"1", "种族：人族"}, {"2", "种族：妖族"}, {"3", "种族：魔族"}, {"4", std::nullopt}, {"", std::nullopt}};
  for (const auto& [race, label] : cases) EXPECT_EQ(fill(sheetText(race, "0", "")).race, label) << race;
}

TEST_F(SheetFilling, RealmByLevel) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "境界：一介平民"},
      {"\"0\"", "境界：一介平民"},
      {"\"abc\"", "境界：一介平民"},
      {"\"\"", "境界：一介平民"},
      {"3", "境界：魔尊"},
      {"\"1\"", "境界：魔徒"},
      {"4", "境界："},  // beyond the last line
      {"-2", "境界："},
  };
  for (auto [level, realm] : cases) EXPECT_EQ(fill(sheetText("3", level, "")).realm, realm) << level;
}

TEST_F(SheetFilling, RaceCodeNeverReachesThePath) {
  run.write("资源/x.txt", "偷看");
  EXPECT_EQ(fill(sheetText("../x", "1", "")).realm, "境界：");
}

TEST_F(SheetFilling, EmptyPartnerAndFemalePortrait) {
  std::string text = sheetText("1", "0", "");
  text.replace(text.find("\"男\""), 5, "\"女\"");
  CharacterSheetView view = fill(text);
  EXPECT_EQ(view.partner, "道侣：暂无道侣");
  EXPECT_EQ(view.portrait, "资源/立绘/女_立绘.png");
}

TEST_F(SheetFilling, SlotIdThatIsNotDigitsGivesNoPicture) {
  EXPECT_EQ(fill(sheetText("1", "0", "", "../../x")).slotIcons[0], std::nullopt);
}

TEST(CharacterSheet, BrokenTextIsNotASheet) {
  EXPECT_FALSE(parseCharacterSheet("").has_value());
  EXPECT_FALSE(parseCharacterSheet("{\"种族\":").has_value());
  EXPECT_FALSE(parseCharacterSheet("\"文本\"").has_value());
}

TEST(EquippedItems, SlotTooltipsUseTheSlotForm) {
  ItemCatalogue catalogue;
  catalogue.publish(
      JsonDocument::fromText(R"({"101":{"名称":"青锋剑","武学":"30","道法":"5","耐久":"50","描述":"剑"},)"
                             R"("88":{"名称":"玉佩","特殊类型":"7","特殊属性":"12","耐久":"10","描述":"佩"}})"));
  auto sheet = parseCharacterSheet(sheetText("1", "0", ""));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(equipmentTooltip(sheet->equipment, EquipSlot::Weapon, catalogue),
            "名称：青锋剑\r\n武学：30\r\n道法：5\r\n强化：3，额外3倍属性。\r\n耐久：45/50\r\n描述：剑");
  EXPECT_EQ(equipmentTooltip(sheet->equipment, EquipSlot::Special, catalogue),
            "名称：玉佩\r\n效果：7\r\n数值：12\r\n强化：1，额外1数值。\r\n耐久：9/10\r\n描述：佩");
}

TEST(SheetWindow, ClosingRules) {
  EXPECT_FALSE(sheetMayClose(SheetState::Loading, false));
  EXPECT_TRUE(sheetMayClose(SheetState::Loading, true));
  EXPECT_TRUE(sheetMayClose(SheetState::Filled, false));

  EXPECT_EQ(avatarClickAction(SheetState::Closed), AvatarClick::OpenSheet);
  EXPECT_EQ(avatarClickAction(SheetState::Loading), AvatarClick::Nothing);
  EXPECT_EQ(avatarClickAction(SheetState::Filled), AvatarClick::CloseSheet);
}

}  // namespace
}  // namespace qinglan
