// The trade offer and the furnace without windows: which bag slots each
// lists, loading a slot (the same slot replaces its amount, a full
// container refuses, a refusal changes nothing), the offer's stones and the
// furnace's material list.

#include <gtest/gtest.h>

#include "items/offer_rules.h"

namespace qinglan {
namespace {

// Slots 1..7: herbs ×5, a kind-5 box, the bound 10008 and 30008, a sword,
// more herbs ×2, 灵草 ×9.
constexpr std::string_view kBag = R"({"1":{"ID":"10001","类型":"1","数量":"5","耐久":"0","数值":"0"},
  "2":{"ID":"50003","类型":"5","数量":"1"},"3":{"ID":"10008","类型":"1","数量":"1"},
  "4":{"ID":"30008","类型":"3","数量":"1"},"5":{"ID":"20002","类型":"2","数量":"1","耐久":"80","数值":"2"},
  "6":{"ID":"10001","类型":"1","数量":"2"},"7":{"ID":"30001","类型":"3","数量":"9"},"8":{"ID":"0","类型":"0"}})";

std::vector<int> slots(const BagGrid& grid) {
  std::vector<int> out;
  for (const BagGrid::Cell& cell : grid.cells) out.push_back(cell.slot);
  return out;
}

TEST(OfferRules, TheTradeListsNeitherBoxesNorBoundItemsAndTheFurnaceNoBoxes) {
  EXPECT_EQ(slots(tradeBag(kBag)), (std::vector<int>{1, 5, 6, 7}));
  EXPECT_EQ(slots(alchemyBag(kBag)), (std::vector<int>{1, 3, 4, 5, 6, 7}));
}

TEST(OfferRules, AnEmptyOfferHasItsMembersInOrder) {
  const JsonDocument offer = emptySlotContainer(kTradePlaces, true);
  EXPECT_EQ(offer.toText(), R"({"1":{"背包ID":"0","ID":"0","类型":"0","数量":"0","耐久":"0","数值":"0"},)"
                            R"("2":{"背包ID":"0","ID":"0","类型":"0","数量":"0","耐久":"0","数值":"0"},)"
                            R"("3":{"背包ID":"0","ID":"0","类型":"0","数量":"0","耐久":"0","数值":"0"},)"
                            R"("4":{"背包ID":"0","ID":"0","类型":"0","数量":"0","耐久":"0","数值":"0"},)"
                            R"("5":{"背包ID":"0","ID":"0","类型":"0","数量":"0","耐久":"0","数值":"0"},"灵石":"0"})");
  EXPECT_FALSE(emptySlotContainer(kFurnacePlaces, false).has("灵石"));
  EXPECT_EQ(emptySlotContainer(kFurnacePlaces, false).memberCount(), 20);
}

TEST(OfferRules, LoadingTheTradeOffer) {
  const BagGrid bag = tradeBag(kBag);
  struct Step {
    int slot;
    const char* typed;
    std::optional<std::string_view> notice;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::pair<int, std::string>> places;  // place → 背包ID/数量 after
  };
  const Case cases[] = {
      {"one slot", {{1, "3", std::nullopt}}, {{1, "1/3"}}},
      {"the same slot twice replaces its amount", {{1, "3", {}}, {1, "5", {}}}, {{1, "1/5"}, {2, "0/0"}}},
      {"exactly what is held", {{6, "2", {}}}, {{1, "6/2"}}},
      {"one more than held", {{6, "3", kTradeNotices.tooMany}}, {{1, "0/0"}}},
      {"zero", {{1, "0", kTradeNotices.tooFew}}, {{1, "0/0"}}},
      {"not a number", {{1, "abc", kTradeNotices.tooFew}}, {{1, "0/0"}}},
      {"typed as it stands", {{1, "2x", {}}}, {{1, "1/2x"}}},
      {"a kind-5 slot is not in the list", {{2, "1", kTradeNotices.tooMany}}, {{1, "0/0"}}},
      {"the bound 10008 is not in the list", {{3, "1", kTradeNotices.tooMany}}, {{1, "0/0"}}},
      {"a refusal keeps the place", {{1, "2", {}}, {1, "9", kTradeNotices.tooMany}}, {{1, "1/2"}}},
  };
  for (const Case& c : cases) {
    JsonDocument offer = emptySlotContainer(kTradePlaces, true);
    for (const Step& s : c.steps)
      EXPECT_EQ(loadSlot(offer, kTradePlaces, bag, s.slot, s.typed, kTradeNotices), s.notice) << c.name;
    for (const auto& [place, expected] : c.places) {
      const ItemRecord r = placeRecord(offer, place);
      EXPECT_EQ(r.bagSlot + "/" + r.count, expected) << c.name << " place " << place;
    }
  }
}

TEST(OfferRules, APlaceCopiesTheRecordAndTheSixthItemFindsTheOfferFull) {
  // Five other slots fill the five places; the sixth is refused.
  const BagGrid bag = bagGrid(R"({"1":{"ID":"30001","类型":"3","数量":"9"},"2":{"ID":"30002","类型":"3","数量":"9"},
    "3":{"ID":"30003","类型":"3","数量":"9"},"4":{"ID":"30004","类型":"3","数量":"9"},
    "5":{"ID":"20002","类型":"2","数量":"1","耐久":"80","数值":"2"},"6":{"ID":"30006","类型":"3","数量":"9"}})");
  JsonDocument offer = emptySlotContainer(kTradePlaces, true);
  for (int slot = 1; slot <= 5; ++slot)
    EXPECT_EQ(loadSlot(offer, kTradePlaces, bag, slot, "1", kTradeNotices), std::nullopt);
  const std::string full = offer.toText();
  EXPECT_EQ(loadSlot(offer, kTradePlaces, bag, 6, "1", kTradeNotices), kTradeNotices.full);
  EXPECT_EQ(offer.toText(), full);
  EXPECT_EQ(loadSlot(offer, kTradePlaces, bag, 3, "4", kTradeNotices), std::nullopt) << "a held slot still changes";
  EXPECT_EQ(offer.text("3/数量"), "4");
  const ItemRecord sword = placeRecord(offer, 5);
  EXPECT_EQ(sword.id, "20002");
  EXPECT_EQ(sword.kind, "2");
  EXPECT_EQ(sword.durability, "80");
  EXPECT_EQ(sword.level, "2");
  EXPECT_EQ(filledPlaces(offer, kTradePlaces), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(OfferRules, TheOffersStones) {
  struct Case {
    const char* typed;
    const char* held;
    bool accepted;
  };
  for (const Case& c : {Case{"0", "500", false}, Case{"1", "500", true}, Case{"500", "500", true},
                        Case{"501", "500", false}, Case{"abc", "500", false}, Case{"5", "", false}}) {
    JsonDocument offer = emptySlotContainer(kTradePlaces, true);
    const auto notice = setOfferStones(offer, c.typed, c.held);
    EXPECT_EQ(!notice.has_value(), c.accepted) << c.typed << " of " << c.held;
    EXPECT_EQ(offer.text("灵石"), c.accepted ? c.typed : "0") << c.typed;
    if (notice) {
      EXPECT_EQ(*notice, kOfferStonesNotice);
    }
  }
}

TEST(OfferRules, TheFurnace) {
  // Twenty other materials fill it; the twenty-first is refused.
  std::string text = "{";
  for (int slot = 1; slot <= 21; ++slot)
    text += (slot > 1 ? "," : "") + std::string("\"") + std::to_string(slot) + R"(":{"ID":"3000)" +
            std::to_string(1 + slot % 9) + R"(","类型":"3","数量":"9"})";
  const BagGrid bag = alchemyBag(text + "}");
  JsonDocument furnace = emptySlotContainer(kFurnacePlaces, false);
  for (int slot = 1; slot <= 20; ++slot)
    ASSERT_EQ(loadSlot(furnace, kFurnacePlaces, bag, slot, "1", kFurnaceNotices), std::nullopt);
  EXPECT_EQ(loadSlot(furnace, kFurnacePlaces, bag, 21, "1", kFurnaceNotices), "丹炉已满。");
  EXPECT_EQ(loadSlot(furnace, kFurnacePlaces, bag, 1, "3", kFurnaceNotices), std::nullopt);
  EXPECT_EQ(furnace.text("1/数量"), "3") << "the same slot replaces its amount";
  EXPECT_EQ(loadSlot(furnace, kFurnacePlaces, bag, 1, "10", kFurnaceNotices), "材料数量必须小于等于您所拥有的数量。");

  JsonDocument sparse = emptySlotContainer(kFurnacePlaces, false);
  EXPECT_EQ(furnaceMaterials(sparse), "") << "an empty furnace sends empty text";
  const BagGrid herbs = alchemyBag(kBag);
  ASSERT_EQ(loadSlot(sparse, kFurnacePlaces, herbs, 7, "4", kFurnaceNotices), std::nullopt);
  ASSERT_EQ(loadSlot(sparse, kFurnacePlaces, herbs, 1, "2", kFurnaceNotices), std::nullopt);
  ASSERT_EQ(loadSlot(sparse, kFurnacePlaces, herbs, 6, "1", kFurnaceNotices), std::nullopt);
  sparse.setText("2/数量", "0");  // places 1 and 3 hold amounts, in that order
  EXPECT_EQ(furnaceMaterials(sparse), R"([{"ID":"30001","数量":"4"},{"ID":"10001","数量":"1"}])");
}

}  // namespace
}  // namespace qinglan
