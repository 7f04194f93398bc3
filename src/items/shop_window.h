#pragma once
// The shop "钱万宝", the merchant's scene window with three tabs: the shop
// proper, whose grid is filled once at opening from the price list the
// game screen downloaded (click for the details, right-click to buy
// through the quantity prompt); the trade tab, whose contents the trade
// window puts into its group; and the stone-gambling tab, which only shows
// its offer.

#include <vector>

#include "items/shop_rules.h"
#include "shell/scene_window.h"

class QFrame;
class QLabel;

namespace qinglan {

class Boxes;
class IconList;
class ItemCatalogue;
class QuantityPrompter;
class ResourcePaths;

struct ShopContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  const ResourcePaths& resources;
  const Boxes& boxes;
  const ItemCatalogue& catalogue;
  ShopPriceList prices;  // the game screen's download; read at opening and on a click
  QuantityPrompter& prompter;
};

class ShopWindow : public SceneWindow {
  Q_OBJECT
 public:
  // 分组框_商店, and 分组框_交易 and 分组框_赌石 in its place.
  // Tall enough for four whole rows of goods with their prices.
  static constexpr QRect kTabPanel{347, 144, 560, 450};

  ShopWindow(ShopContext context, QWidget* owner);

  // The scene, and the grid from the price list as it is now.
  void open();
  void showTab(ShopTab tab);
  // 分组框_交易: empty here; the trade's controls go inside.
  QFrame* tradePanel() const { return tradePanel_; }

 private:
  void buildTabs();
  void buildShop();
  void buildStones();
  void fillGrid();
  void cellClicked(int index);
  void cellRightClicked(int index, const QPoint& globalPos);

  ShopContext context_;
  std::vector<ShopCell> cells_;
  QLabel* content_ = nullptr;
  IconList* grid_ = nullptr;
  QFrame* shopPanel_ = nullptr;
  QFrame* tradePanel_ = nullptr;
  QFrame* stonesPanel_ = nullptr;
};

}  // namespace qinglan
