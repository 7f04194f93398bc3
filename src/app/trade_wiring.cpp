#include "app/trade_wiring.h"

#include <QLabel>

#include "app/client_state.h"
#include "core/request_envelope.h"
#include "items/bag_views.h"
#include "items/item_hover.h"
#include "items/shop_window.h"
#include "items/trade_application.h"
#include "items/trade_window.h"
#include "protocol/timestamp_format.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/misc_effects.h"
#include "shell/scene.h"
#include "ui/mailbox_board.h"
#include "ui/text.h"
#include "ui/window_registry.h"

namespace qinglan {

TradeWiring::TradeWiring(Services services) : services_(std::move(services)) {
  WindowOpener shopDoor = services_.doors.shop;
  services_.doors.shop = [this, shopDoor](QWidget* owner) {
    if (shopDoor) shopDoor(owner);
    if (ShopWindow* shop = services_.shopWindow())
      buildTradeApplication(shop->tradePanel(), services_.boxes, services_.sender);
  };
  services_.bagViews.set(BagView::Trade, [this](const BagSnapshot& snapshot) {
    if (TradeWindow* trade = tradeWindow()) trade->redraw(snapshot);
  });
  services_.mailboxes.setHandler(Mailbox::TradeAsk, [this] { answerQuestion(); });
  services_.mailboxes.setHandler(Mailbox::TradeEnter, [this] { openTrade(); });
  services_.mailboxes.setHandler(Mailbox::TradeContent, [this] {
    if (TradeWindow* trade = tradeWindow()) trade->showPartnerOffer(services_.state.inbound.tradeContent.text());
  });
}

TradeWindow* TradeWiring::tradeWindow() const {
  return qobject_cast<TradeWindow*>(services_.windows.find(WindowId::Trade));
}

void TradeWiring::answerQuestion() {
  const std::string question = services_.state.inbound.tradeAsk.text();
  answerTradeQuestion(services_.boxes, services_.sender, question);
  if (GameScreen* screen = openGameScreen(services_.windows)) {
    screen->messages().misc().append(miscRow(MiscMessage{"交易", question, {}, {}}, clockStamp(services_.clock.now())));
    services_.state.inbound.tradeAsk.clear();
  }
}

void TradeWiring::openTrade() {
  GameScreen* screen = openGameScreen(services_.windows);
  if (screen == nullptr) return;
  ClientState& state = services_.state;
  state.inbound.tradeContent.clear();
  services_.windows.closeNow(WindowId::Trade);
  services_.windows.close(WindowId::Bag);
  services_.windows.close(WindowId::Forge);
  const auto* ownName = screen->findChild<QLabel*>(QStringLiteral("标签_头像_道号"));
  const ItemViewServices& services = services_.items;
  auto* trade =
      new TradeWindow(screen, &services_.windows, services, QString::fromStdString(state.inbound.tradeEnter.text()),
                      ownName ? ownName->text() : QString());
  // However it closes, the chat room comes back, unless the shop it was
  // asked from is still open beneath; the backdrop stays.
  QObject::connect(trade, &Form::closing, screen, [this, trade] {
    if (otherSceneOpen(services_.windows, trade)) return;
    if (GameScreen* open = openGameScreen(services_.windows)) open->messages().show(MessageElement::ChatRoom);
  });
  trade->show();
  trade->raise();
}

}  // namespace qinglan
