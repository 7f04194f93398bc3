#pragma once
// The bag in the running client: the game screen's 超级按钮_包裹 toggles the
// bag window, the mailbox 标签_背包解析 redraws every open item view, and the
// quantity prompt is shared by the bag, the shop and the skills window.
//
// Later item windows plug in here: the forge, trade and alchemy views
// register their redraw with views(), the shop and the skills window open
// the prompt through prompter().

#include <memory>

class QWidget;

namespace qinglan {

class BagViews;
class BagWindow;
class ClientApp;
class QuantityPrompter;

class BagWiring {
 public:
  // Fills the game screen's bag action, the 标签_背包解析 mailbox and the
  // bag window's redraw.
  explicit BagWiring(ClientApp& app);
  ~BagWiring();
  BagWiring(const BagWiring&) = delete;
  BagWiring& operator=(const BagWiring&) = delete;

  // The views 标签_背包解析 redraws, in their fixed order.
  BagViews& views() { return *views_; }
  // openQuantityPrompt; usable once the client has started.
  QuantityPrompter& prompter();
  // Sends 灵石_背包.
  void requestBag();

  // Opens the bag window over the owner (the game screen); a bag already
  // open is brought to the front.
  void openBag(QWidget* owner);
  // The open bag window, or null.
  BagWindow* bagWindow() const;

 private:
  ClientApp& app_;
  std::unique_ptr<BagViews> views_;
  std::unique_ptr<QuantityPrompter> prompter_;
};

}  // namespace qinglan
