#pragma once
// The shop's price list: item ID → price, in the order the shop lists them.
// Downloaded on a worker thread each time the game screen opens and
// published as one finished list, so a reader sees the old list or the
// whole new one.
//
// A ShopPriceList is a handle: copies share one list, which lives as long as
// any of them, so a download may hold one past the client's end.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qinglan {

struct ShopPrice {
  std::string id;     // the member name
  std::string price;  // its value as text
  friend bool operator==(const ShopPrice&, const ShopPrice&) = default;
};
using ShopPrices = std::vector<ShopPrice>;

// The members of a JSON object in document order, each value as text (a
// number and a string alike). Nothing for text that is not an object.
std::optional<ShopPrices> parseShopPrices(std::string_view utf8Json);

class ShopPriceList {
 public:
  ShopPriceList();
  // Copies share; there is no moved-from empty handle.
  ShopPriceList(const ShopPriceList&) = default;
  ShopPriceList& operator=(const ShopPriceList&) = default;

  // The current list; empty until a download succeeds. Never null.
  std::shared_ptr<const ShopPrices> snapshot() const;
  // The price of an item ID in the current list; empty when not listed.
  std::string priceOf(std::string_view id) const;

  // A download starting now: the number its publication must carry.
  std::uint64_t beginDownload();
  // Publishes a download's list, unless a later download has begun since
  // (a slow old one must not overwrite a newer list). False when dropped.
  bool publish(std::uint64_t download, ShopPrices prices);

 private:
  struct Shared {
    std::mutex mutex;
    std::shared_ptr<const ShopPrices> prices;
    std::uint64_t latest = 0;
  };
  std::shared_ptr<Shared> shared_;
};

// The web GET helper: URL → body, empty on any failure.
using ShopFetch = std::function<std::string(const std::string& url)>;

// "yz.php?type=商店数据" on the maker's web host.
std::string shopPricesUrl(std::string_view makerHost);

// Fetches the list (a GBK body) and publishes it; a failed fetch or a body
// that is not a JSON object publishes the empty list.
bool downloadShopPrices(const ShopFetch& fetch, std::string_view makerHost, ShopPriceList list, std::uint64_t download);

}  // namespace qinglan
