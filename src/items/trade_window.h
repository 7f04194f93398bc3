#pragma once
// The trade window "背包" over the game screen: the partner's five places
// and stones, one's own, and the bag to offer from. Right-click a bag item
// (or 交易灵石) to load an amount through the quantity panel, 确认 shows the
// offer to the partner, and once both have shown theirs 交易 asks the zone
// to settle. The zone's 交易成功 or 交易失败 closes it through the feed.

#include <optional>

#include "items/bag_views.h"
#include "items/item_hover.h"
#include "items/item_view_services.h"
#include "items/offer_rules.h"
#include "protocol/json_document.h"
#include "ui/form.h"
#include "ui/quantity_panel.h"
#include "ui/scene_layout.h"

class QFrame;
class QLabel;
class QPushButton;

namespace qinglan {

class IconList;

class TradeWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{1024, 768};
  // The controls' card in the middle of the client.
  static constexpr QRect kBody = layout::kTradeBody;

  // Sends 灵石_背包 for the bag list.
  TradeWindow(QWidget* owner, WindowRegistry* registry, const ItemViewServices& services, const QString& partnerName,
              const QString& ownName);
  ~TradeWindow() override;

  // The bag list and the stones from the latest 灵石_背包.
  void redraw(const BagSnapshot& snapshot);
  // The partner's offer arrived (交易_交易内容).
  void showPartnerOffer(std::string_view offerText);

  const JsonDocument& offer() const { return offer_; }
  ItemHover& hover() { return hover_; }

 protected:
  void escapePressed() override {}

 private:
  enum class QuantityMode { Item, Stones };
  void buildControls();
  bool editing() const;
  void bagRightClicked(int index, const QPoint& globalPos);
  void openQuantity(QuantityMode mode);
  void confirmQuantity();
  void notice(std::string_view text);
  void drawOwnSide();
  void confirmPressed();
  void leave();

  ItemViewServices services_;
  ItemHover hover_;
  JsonDocument offer_;
  JsonDocument partnerOffer_;
  bool partnerOffered_ = false;
  BagGrid bag_;
  std::string stones_;
  int selectedSlot_ = 0;
  QuantityMode mode_ = QuantityMode::Item;
  IconList* partnerList_ = nullptr;
  IconList* ownList_ = nullptr;
  IconList* bagList_ = nullptr;
  QLabel* partnerStones_ = nullptr;
  QLabel* ownStones_ = nullptr;
  QLabel* stonesHeld_ = nullptr;
  QPushButton* confirm_ = nullptr;
  QPushButton* offerStones_ = nullptr;
  std::optional<QuantityPanel> quantity_;
  QFrame* waiting_ = nullptr;
};

}  // namespace qinglan
