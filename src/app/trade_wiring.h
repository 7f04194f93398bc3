#pragma once
// Trading in the running client: the shop's trade tab applies, a question
// from another player is answered over any window (with its row in the
// misc list), 交易_进入交易 opens the trade window over the game screen
// (the bag and the forge give way), 交易_交易内容 redraws the partner's side
// and every 灵石_背包 the window's bag list.

class QWidget;

namespace qinglan {

class ClientApp;
class TradeWindow;

class TradeWiring {
 public:
  // Wraps the town's shop door (the shop must be wired first) and takes the
  // three trade mailboxes and the trade's bag view.
  explicit TradeWiring(ClientApp& app);
  TradeWiring(const TradeWiring&) = delete;
  TradeWiring& operator=(const TradeWiring&) = delete;

  // The open trade window, or null.
  TradeWindow* tradeWindow() const;

 private:
  void answerQuestion();
  void openTrade();

  ClientApp& app_;
};

}  // namespace qinglan
