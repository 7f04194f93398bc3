#pragma once
// The bag window "背包": the spirit stones, the grid of filled slots with
// their tooltips, and the item menu of each kind (use, sell and open through
// the quantity prompt; comprehend and equip at once). It asks for the bag
// when it opens and shows "获取中..." until the answer arrives; every later
// 灵石_背包 redraws it.

#include "items/bag_rules.h"
#include "items/bag_views.h"
#include "items/item_hover.h"
#include "items/item_view_services.h"
#include "ui/form.h"

class QLabel;

namespace qinglan {

class IconList;
class QuantityPrompter;

class BagWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{616, 478};     // 分组框_包裹
  static constexpr QPoint kOffset{122, 157};  // from the client's corner
  static constexpr QSize kCellSize{58, 76};   // a 52-pixel icon and its count under it

  // Opens loading and sends 灵石_背包. The prompt's state holds the
  // selected bag slot.
  BagWindow(QWidget* owner, WindowRegistry* registry, const ItemViewServices& services, QuantityPrompter& prompter);
  ~BagWindow() override;

  // The stones and the grid from the latest 灵石_背包.
  void redraw(const BagSnapshot& snapshot);

  // True once the first snapshot has been drawn.
  bool loaded() const { return loaded_; }
  const BagGrid& grid() const { return grid_; }
  ItemHover& hover() { return hover_; }

 protected:
  void escapePressed() override { close(); }

 private:
  void buildControls();
  void cellEntered(int index);
  void cellRightClicked(int index, const QPoint& globalPos);
  void choose(BagAction action);

  ItemViewServices services_;
  QuantityPrompter& prompter_;
  ItemHover hover_;
  BagGrid grid_;
  bool loaded_ = false;
  IconList* cells_ = nullptr;
  QLabel* stones_ = nullptr;
  QLabel* capacity_ = nullptr;
};

}  // namespace qinglan
