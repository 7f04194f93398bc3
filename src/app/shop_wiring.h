#pragma once
// The shop in the running client: the town's 图片框_钱万宝 opens it over
// the game screen with the price list the game screen downloaded; buying
// goes through the shared quantity prompt, and the zone's answer comes back
// as the 购买物品 notice. The trade window fills the shop's trade tab.

#include "world/town_doors.h"

class QWidget;

namespace qinglan {

class Boxes;
class ClientState;
class MainWindow;
class QuantityPrompter;
class ResourcePaths;
class ShopWindow;
class WindowRegistry;

class ShopWiring {
 public:
  // Fills the town's shop door.
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    ClientState& state;
    WindowRegistry& windows;
    MainWindow& mainWindow;
    Boxes& boxes;
    const ResourcePaths& resources;
    QuantityPrompter& prompter;
    TownDoors& doors;  // its door is filled here
  };

  explicit ShopWiring(Services services);
  ShopWiring(const ShopWiring&) = delete;
  ShopWiring& operator=(const ShopWiring&) = delete;

  // Opens the shop owned by the given window (the game screen); a shop
  // already open gives way first.
  void openShop(QWidget* owner);
  // The open shop, or null.
  ShopWindow* shopWindow() const;

 private:
  Services services_;
};

}  // namespace qinglan
