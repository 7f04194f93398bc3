#include "items/shop_rules.h"

#include <limits>

#include "items/item_tooltip.h"
#include "protocol/text.h"

namespace qinglan {

std::string_view shopTabLine(ShopTab tab) {
  switch (tab) {
    case ShopTab::Trade: return "交易找我担保就对了~";
    case ShopTab::Stones: return "看看，有中意的原石吗？";
    case ShopTab::Shop: break;
  }
  return "道友 需要点什么？\n我这里物美价廉，价格公道~";
}

std::vector<ShopCell> shopCells(const ShopPrices& prices) {
  std::vector<ShopCell> cells;
  cells.reserve(prices.size());
  for (const ShopPrice& entry : prices) {
    const long long value = leadingInteger(entry.id);
    const int data = value < 0 || value > std::numeric_limits<int>::max() ? 0 : static_cast<int>(value);
    cells.push_back({entry.id, entry.price, data, itemIconPath(entry.id), "售价:" + entry.price});
  }
  return cells;
}

std::string shopItemText(const ItemDefinition& definition, std::string_view price) {
  return "名称：" + definition.name + "\n售价：" + std::string(price) + "\n" + definition.description;
}

}  // namespace qinglan
