#include "items/shop_prices.h"

#include <unordered_set>

#include "protocol/json_document.h"
#include "protocol/text.h"

namespace qinglan {

std::optional<ShopPrices> parseShopPrices(std::string_view utf8Json) {
  JsonDocument doc;
  if (!doc.parse(utf8Json) || !doc.isObject()) return std::nullopt;
  ShopPrices prices;
  // One pass: a long list must not cost a lookup per entry. The first of
  // two members with one name counts, and an ID with "/" is no item's.
  std::unordered_set<std::string_view> seen;
  doc.view().forEachMember([&](std::string_view id, const JsonView& price) {
    if (id.find('/') != std::string_view::npos || !seen.insert(id).second) return;
    prices.push_back({std::string(id), price.text()});
  });
  return prices;
}

ShopPriceList::ShopPriceList() : shared_(std::make_shared<Shared>()) {
  shared_->prices = std::make_shared<const ShopPrices>();
}

std::shared_ptr<const ShopPrices> ShopPriceList::snapshot() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->prices;
}

std::string ShopPriceList::priceOf(std::string_view id) const {
  for (const ShopPrice& entry : *snapshot())
    if (entry.id == id) return entry.price;
  return {};
}

std::uint64_t ShopPriceList::beginDownload() {
  std::lock_guard lock(shared_->mutex);
  return ++shared_->latest;
}

bool ShopPriceList::publish(std::uint64_t download, ShopPrices prices) {
  auto finished = std::make_shared<const ShopPrices>(std::move(prices));
  std::lock_guard lock(shared_->mutex);
  if (download != shared_->latest) return false;
  shared_->prices = std::move(finished);
  return true;
}

std::string shopPricesUrl(std::string_view makerHost) {
  std::string url(makerHost);
  url += "/yz.php?type=";
  url += urlEncodeComponent("商店数据");
  return url;
}

bool downloadShopPrices(const ShopFetch& fetch, std::string_view makerHost, ShopPriceList list,
                        std::uint64_t download) {
  std::string body = fetch ? fetch(shopPricesUrl(makerHost)) : std::string();
  auto prices = body.empty() ? std::nullopt : parseShopPrices(gbkToUtf8(body));
  return list.publish(download, prices.value_or(ShopPrices{}));
}

}  // namespace qinglan
