#include "items/item_tooltip.h"

#include <gtest/gtest.h>

#include "protocol/json_document.h"

namespace qinglan {
namespace {

ItemDefinition sword() {
  ItemDefinition d;
  d.name = "青锋剑";
  d.description = "一柄好剑";
  d.kind = "2";
  d.martial = "30";
  d.dao = "5";
  d.defence = "2";
  d.health = "100";
  d.agility = "7";
  d.durability = "50";
  d.specialKind = "3";
  d.specialValue = "12";
  return d;
}

ItemRecord held() { return ItemRecord{"101", "2", "4", "3", "45", ""}; }

struct TooltipCase {
  const char* name;
  TooltipForm form;
  const char* expected;
};

class TooltipForms : public ::testing::TestWithParam<TooltipCase> {};

TEST_P(TooltipForms, ComposeExactText) {
  EXPECT_EQ(itemTooltip(GetParam().form, held(), sword()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, TooltipForms,
    ::testing::Values(
        TooltipCase{"Plain", TooltipForm::Plain, "名称：青锋剑\r\n数量：4\r\n描述：一柄好剑"},
        TooltipCase{"Treasure", TooltipForm::Treasure,
                    "名称：青锋剑\r\n武学：30\r\n道法：5\r\n防御：2\r\n血量：100\r\n身法：7\r\n"
                    "强化：3，额外3倍属性。\r\n耐久：45/50\r\n描述：一柄好剑"},
        TooltipCase{"Weapon", TooltipForm::WeaponSlot,
                    "名称：青锋剑\r\n武学：30\r\n道法：5\r\n强化：3，额外3倍属性。\r\n耐久：45/50\r\n描述：一柄好剑"},
        TooltipCase{"Robe", TooltipForm::RobeSlot,
                    "名称：青锋剑\r\n血量：100\r\n防御：2\r\n强化：3，额外3倍属性。\r\n耐久：45/50\r\n描述：一柄好剑"},
        TooltipCase{"Special", TooltipForm::SpecialSlot,
                    "名称：青锋剑\r\n效果：百分比增加武学\r\n数值：12\r\n强化：3，额外3数值。\r\n耐久：45/50\r\n"
                    "描述：一柄好剑"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemTooltip, UnknownItemShowsCaptionsWithEmptyValues) {
  EXPECT_EQ(itemTooltip(TooltipForm::Plain, ItemRecord{"999", "1", "2", "", "", ""}, ItemDefinition{}),
            "名称：\r\n数量：2\r\n描述：");
}

TEST(ItemTooltip, ListFormFollowsDefinitionKind) {
  ItemDefinition d;
  for (const char* kind : {"1", "3", "4", "5", "6", ""}) {
    d.kind = kind;
    EXPECT_EQ(listTooltipForm(d), TooltipForm::Plain) << kind;
  }
  d.kind = "2";
  EXPECT_EQ(listTooltipForm(d), TooltipForm::Treasure);
}

TEST(SpecialEffectName, CodesOneToFiveAreNamedOthersShownAsTheyAre) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "百分比增加血量上限"},
      {"2", "百分比增加防御"},
      {"3", "百分比增加武学"},
      {"4", "百分比增加道法"},
      {"5", "数值增加身法"},
      {"7", "7"},
      {"0", "0"},
      {"", ""},
      {"12", "12"},
  };
  for (auto [code, name] : cases) EXPECT_EQ(specialEffectName(code), name) << code;
}

TEST(ItemIconPath, DigitsOnlyReachTheFileSystem) {
  struct Case {
    const char* id;
    const char* kind;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"101", "1", "资源/图标/101.png"}, {"101", "", "资源/图标/101.png"},  {"101", "5", "资源/图标/5.png"},
      {"../x", "5", "资源/图标/5.png"},  // the shared icon never uses the ID
      {"../x", "1", std::nullopt},       {"1/../../etc", "", std::nullopt}, {"12a", "1", std::nullopt},
      {"", "1", std::nullopt},           {"-3", "1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(itemIconPath(c.id, c.kind), c.path) << c.id << " / " << c.kind;
}

TEST(SlotContainer, ReadsRecordsOneToNAsText) {
  JsonDocument bag = JsonDocument::fromText(
      R"({"1":{"ID":"101","类型":"2","数量":1,"数值":3,"耐久":"45"},"2":{"ID":"0"},"3":{"ID":7,"类型":"5","数量":"9"}})");
  auto records = readSlotContainer(bag);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].id, "101");
  EXPECT_EQ(records[0].count, "1");
  EXPECT_EQ(records[0].level, "3");
  EXPECT_EQ(records[0].durability, "45");
  EXPECT_TRUE(records[1].isEmpty());
  EXPECT_EQ(records[2].id, "7");
  EXPECT_EQ(records[2].kind, "5");
}

TEST(SlotContainer, FixedSizeReadsMissingPlacesAsEmpty) {
  JsonDocument offer = JsonDocument::fromText(R"({"1":{"ID":"5","背包ID":"12"}})");
  auto records = readSlotContainer(offer, 5);
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].bagSlot, "12");
  for (std::size_t i = 1; i < records.size(); ++i) EXPECT_TRUE(records[i].isEmpty()) << i;
}

// A large bag whose members come in reverse order, with a repeated name and
// a foreign member: every record lands in its slot, and the members are
// looked at a few times each, not once per slot.
TEST(SlotContainer, ALargeBagReadsRightInOnePass) {
  constexpr int kSlots = 8000;
  std::string text = "{";
  for (int n = kSlots; n >= 1; --n)
    text += "\"" + std::to_string(n) + "\":{\"ID\":\"" + std::to_string(100000 + n) +
            "\",\"数量\":" + std::to_string(n) + "},";
  text += R"("1":{"ID":"999"},"01":{"ID":"998"},"x":{"ID":"5"}})";
  const JsonDocument bag = JsonDocument::fromText(std::move(text));
  std::size_t steps = 0;
  const auto records = readSlotContainer(bag.view().counting(&steps));
  const std::size_t members = kSlots + 3;
  ASSERT_EQ(records.size(), members);
  EXPECT_EQ(records[0].id, "100001") << "the first member of a name counts";
  EXPECT_EQ(records[4999].id, "105000");
  EXPECT_EQ(records[4999].count, "5000");
  EXPECT_EQ(records[kSlots - 1].id, "108000");
  for (std::size_t i = kSlots; i < members; ++i) EXPECT_TRUE(records[i].isEmpty()) << i;
  EXPECT_LE(steps, 4 * members) << "each member is looked at once, and each record's own members once";
}

TEST(SlotContainer, RecordUnderNestedPrefix) {
  JsonDocument sheet = JsonDocument::fromText(R"({"法宝":{"特殊":{"ID":"88","数值":"2","耐久":"9"}}})");
  ItemRecord special = readItemRecord(sheet, "法宝/特殊");
  EXPECT_EQ(special.id, "88");
  EXPECT_EQ(special.level, "2");
  EXPECT_EQ(special.durability, "9");
  EXPECT_TRUE(readItemRecord(sheet, "法宝/武器").isEmpty());
}

}  // namespace
}  // namespace qinglan
