#pragma once
// The bag in the running client: the game screen's 超级按钮_包裹 toggles the
// bag window, the mailbox 标签_背包解析 redraws every open item view, and the
// quantity prompt is shared by the bag, the shop and the skills window.
//
// Later item windows plug in here: the forge, trade and alchemy views
// register their redraw with views(), the shop and the skills window open
// the prompt through prompter().

#include <memory>
#include "items/item_view_services.h"
#include "shell/game_screen_actions.h"

class QWidget;

namespace qinglan {

class BagViews;
class BagWindow;
class Boxes;
class ClientState;
class MailboxBoard;
class MainWindow;
class QuantityPrompter;
class RequestSender;
class WindowRegistry;

class BagWiring {
 public:
  // Fills the game screen's bag action, the 标签_背包解析 mailbox and the
  // bag window's redraw.
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    ClientState& state;
    WindowRegistry& windows;
    MailboxBoard& mailboxes;
    MainWindow& mainWindow;
    Boxes& boxes;
    RequestSender& sender;
    ItemViewServices items;
    GameScreenActions& actions;  // its bag button is filled here
  };

  explicit BagWiring(Services services);
  ~BagWiring();
  BagWiring(const BagWiring&) = delete;
  BagWiring& operator=(const BagWiring&) = delete;

  // The views 标签_背包解析 redraws, in their fixed order.
  BagViews& views() { return *views_; }
  // openQuantityPrompt, shared by the bag, the shop and the skills window.
  QuantityPrompter& prompter() { return *prompter_; }
  // Sends 灵石_背包.
  void requestBag();

  // Opens the bag window over the owner (the game screen); a bag already
  // open is brought to the front.
  void openBag(QWidget* owner);
  // The open bag window, or null.
  BagWindow* bagWindow() const;

 private:
  Services services_;
  std::unique_ptr<BagViews> views_;
  std::unique_ptr<QuantityPrompter> prompter_;
};

}  // namespace qinglan
