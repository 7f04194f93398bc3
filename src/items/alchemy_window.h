#pragma once
// The alchemy room "闲云城", a scene window behind the residence's door:
// materials go from the bag into a furnace of twenty places (a list of the
// client's own; nothing leaves the bag until the zone smelts), 熔炼 sends
// the list, 取出材料 empties the furnace.

#include <optional>

#include "items/bag_views.h"
#include "items/item_hover.h"
#include "items/item_view_services.h"
#include "items/offer_rules.h"
#include "protocol/json_document.h"
#include "shell/scene_window.h"
#include "ui/quantity_panel.h"

namespace qinglan {

class IconList;

class AlchemyWindow : public SceneWindow {
  Q_OBJECT
 public:
  static constexpr std::string_view kBackdrop = "炼丹_背景";
  static constexpr int kCloudLevel = 50;

  AlchemyWindow(QWidget* owner, WindowRegistry& windows, MainWindow& main, const ItemViewServices& services);
  ~AlchemyWindow() override;

  // The scene, the furnace emptied and 灵石_背包 for the bag list.
  void open();
  // The bag list from the latest 灵石_背包.
  void redraw(const BagSnapshot& snapshot);

  const JsonDocument& furnace() const { return furnace_; }
  ItemHover& hover() { return hover_; }

 private:
  void buildControls();
  void bagRightClicked(int index, const QPoint& globalPos);
  void confirmQuantity();
  void drawFurnace();
  void smelt();
  void emptyFurnace();

  ItemViewServices services_;
  ItemHover hover_;
  JsonDocument furnace_;
  BagGrid bag_;
  int selectedSlot_ = 0;
  IconList* furnaceList_ = nullptr;
  IconList* bagList_ = nullptr;
  std::optional<QuantityPanel> quantity_;
};

}  // namespace qinglan
