#pragma once
// The shop in the running client: the town's 图片框_钱万宝 opens it over
// the game screen with the price list the game screen downloaded; buying
// goes through the shared quantity prompt, and the zone's answer comes back
// as the 购买物品 notice. The trade window fills the shop's trade tab.

class QWidget;

namespace qinglan {

class ClientApp;
class ShopWindow;

class ShopWiring {
 public:
  // Fills the town's shop door.
  explicit ShopWiring(ClientApp& app);
  ShopWiring(const ShopWiring&) = delete;
  ShopWiring& operator=(const ShopWiring&) = delete;

  // Opens the shop owned by the given window (the game screen); a shop
  // already open gives way first.
  void openShop(QWidget* owner);
  // The open shop, or null.
  ShopWindow* shopWindow() const;

 private:
  ClientApp& app_;
};

}  // namespace qinglan
