#pragma once
// Trading in the running client: the shop's trade tab applies, a question
// from another player is answered over any window (with its row in the
// misc list), 交易_进入交易 opens the trade window over the game screen
// (the bag and the forge give way), 交易_交易内容 redraws the partner's side
// and every 灵石_背包 the window's bag list.

#include <functional>
#include "items/item_view_services.h"
#include "world/town_doors.h"

class QWidget;

namespace qinglan {

class BagViews;
class Boxes;
class ClientState;
class Clock;
class MailboxBoard;
class RequestSender;
class ShopWindow;
class TradeWindow;
class WindowRegistry;

class TradeWiring {
 public:
  // Wraps the town's shop door (the shop must be wired first) and takes the
  // three trade mailboxes and the trade's bag view.
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    ClientState& state;
    WindowRegistry& windows;
    MailboxBoard& mailboxes;
    Boxes& boxes;
    RequestSender& sender;
    const Clock& clock;
    ItemViewServices items;
    BagViews& bagViews;  // its redraw is filled here
    // The shop's door, already filled: the trade tab is built after it.
    TownDoors& doors;
    std::function<ShopWindow*()> shopWindow;
  };

  explicit TradeWiring(Services services);
  TradeWiring(const TradeWiring&) = delete;
  TradeWiring& operator=(const TradeWiring&) = delete;

  // The open trade window, or null.
  TradeWindow* tradeWindow() const;

 private:
  void answerQuestion();
  void openTrade();

  Services services_;
};

}  // namespace qinglan
