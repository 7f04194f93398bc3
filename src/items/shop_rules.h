#pragma once
// The shop's rules without a window: the grid made from the price list,
// the text a click shows, and the lines of the three tabs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/item_catalogue.h"
#include "items/shop_prices.h"

namespace qinglan {

inline constexpr std::string_view kShopBackdrop = "钱万宝_背景";
inline constexpr int kShopCloudLevel = 30;
inline constexpr std::string_view kBuyEntry = "购买";

enum class ShopTab { Shop, Trade, Stones };
// The merchant's line on each tab.
std::string_view shopTabLine(ShopTab tab);

struct ShopCell {
  std::string id;                   // the member name
  std::string price;                // its value as text
  int data = 0;                     // the ID's whole-number value: the cell's data
  std::optional<std::string> icon;  // "资源/图标/<ID>.png"; none for an ID that is not digits
  std::string caption;              // "售价:" + price, with an ASCII colon
};

// One cell per price-list entry, in the list's order.
std::vector<ShopCell> shopCells(const ShopPrices& prices);

// A click: "名称：" + name, "售价：" + price, then the description, each
// on its own line.
std::string shopItemText(const ItemDefinition& definition, std::string_view price);

// What the stone-gambling tab shows; none of it has an action.
struct GamblingStone {
  std::string_view control;
  std::string_view text;
};
inline constexpr GamblingStone kGamblingStones[] = {
    {"超级按钮_赌石1", "普通的石头\n售价：100灵石"},
    {"超级按钮_赌石2", "一丝灵气的石头\n售价：1000灵石"},
    {"超级按钮_赌石3", "看起来很值钱的石头\n售价：10000灵石"},
};

}  // namespace qinglan
