// The forge's and the shop's rules without windows: which bag slots the
// forge lists, its checks and questions, and the shop's grid and texts.

#include <gtest/gtest.h>

#include "items/forge_rules.h"
#include "items/shop_rules.h"

namespace qinglan {
namespace {

TEST(ForgeRules, ListsWhatTheRecordsCallTreasuresInSlotOrder) {
  // Slot 2 is a treasure by the catalogue but recorded as kind 5; slot 4 a
  // record of kind 2 whatever the catalogue says.
  const BagGrid bag = bagGrid(R"({"1":{"ID":"20001","类型":"2"},"2":{"ID":"20002","类型":"5"},
      "3":{"ID":"0","类型":"2"},"4":{"ID":"10001","类型":"2"},"5":{"ID":"20012","类型":"2","数值":"3"}})");
  std::vector<int> slots;
  for (const BagGrid::Cell& cell : forgeTreasures(bag)) slots.push_back(cell.slot);
  EXPECT_EQ(slots, (std::vector<int>{1, 4, 5}));
  EXPECT_TRUE(forgeTreasures(bagGrid("not json")).empty());
}

TEST(ForgeRules, TheSlotIsFilledOnlyWithANumberAboveZero) {
  struct Case {
    const char* slot;
    bool filled;
  };
  for (const Case& c : {Case{"", false}, Case{"0", false}, Case{"-3", false}, Case{"abc", false}, Case{"1", true},
                        Case{"80", true}, Case{"7x", true}})
    EXPECT_EQ(forgeSlotFilled(c.slot), c.filled) << c.slot;
}

TEST(ForgeRules, QuestionsAndRequests) {
  EXPECT_EQ(refineQuestion("青锋剑"), "您将精炼：青锋剑\n失败法宝有几率消失是否继续？");
  EXPECT_EQ(repairQuestion("青锋剑"), "您将修理：青锋剑\n是否继续？");
  const PromptRequest refine = forgeRequest(ForgeAction::Refine, "12");
  EXPECT_EQ(refine.type, "法宝_强化_修理");
  EXPECT_EQ(refine.values, (std::vector<std::string>{"强化", "12"}));
  EXPECT_EQ(forgeRequest(ForgeAction::Repair, "3").values, (std::vector<std::string>{"修理", "3"}));
}

TEST(ShopRules, CellsFollowTheListWithTheirCaptionsAndData) {
  const ShopPrices prices{{"20001", "500"}, {"10002", "80"}, {"abc", "5"}, {"99999999999", "1"}};
  const std::vector<ShopCell> cells = shopCells(prices);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].id, "20001");
  EXPECT_EQ(cells[0].caption, "售价:500");
  EXPECT_EQ(cells[0].data, 20001);
  EXPECT_EQ(cells[0].icon, "资源/图标/20001.png");
  EXPECT_EQ(cells[1].caption, "售价:80");
  // Server text never reaches the file system; an ID past an int has no data.
  EXPECT_FALSE(cells[2].icon);
  EXPECT_EQ(cells[2].data, 0);
  EXPECT_EQ(cells[3].data, 0);
}

TEST(ShopRules, ItemTextAndTabLines) {
  ItemDefinition sword;
  sword.name = "木剑";
  sword.description = "桃木削成的长剑。";
  EXPECT_EQ(shopItemText(sword, "100"), "名称：木剑\n售价：100\n桃木削成的长剑。");
  EXPECT_EQ(shopTabLine(ShopTab::Shop), "道友 需要点什么？\n我这里物美价廉，价格公道~");
  EXPECT_EQ(shopTabLine(ShopTab::Trade), "交易找我担保就对了~");
  EXPECT_EQ(shopTabLine(ShopTab::Stones), "看看，有中意的原石吗？");
}

}  // namespace
}  // namespace qinglan
