#include "app/trade_wiring.h"

#include <QLabel>

#include "app/bag_wiring.h"
#include "app/client_app.h"
#include "app/shop_wiring.h"
#include "app/town_wiring.h"
#include "core/request_envelope.h"
#include "protocol/timestamp_format.h"
#include "items/bag_views.h"
#include "items/item_hover.h"
#include "items/shop_window.h"
#include "items/trade_application.h"
#include "items/trade_window.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/misc_effects.h"
#include "shell/scene.h"
#include "ui/mailbox_board.h"
#include "ui/text.h"
#include "ui/window_registry.h"

namespace qinglan {

TradeWiring::TradeWiring(ClientApp& app) : app_(app) {
  WindowOpener shopDoor = app_.town().doors().shop;
  app_.town().doors().shop = [this, shopDoor](QWidget* owner) {
    if (shopDoor) shopDoor(owner);
    if (ShopWindow* shop = app_.shop().shopWindow())
      buildTradeApplication(shop->tradePanel(), app_.boxes(), app_.sender());
  };
  app_.bag().views().set(BagView::Trade, [this](const BagSnapshot& snapshot) {
    if (TradeWindow* trade = tradeWindow()) trade->redraw(snapshot);
  });
  app_.mailboxes().setHandler(Mailbox::TradeAsk, [this] { answerQuestion(); });
  app_.mailboxes().setHandler(Mailbox::TradeEnter, [this] { openTrade(); });
  app_.mailboxes().setHandler(Mailbox::TradeContent, [this] {
    if (TradeWindow* trade = tradeWindow()) trade->showPartnerOffer(app_.state().inbound.tradeContent.text());
  });
}

TradeWindow* TradeWiring::tradeWindow() const {
  return qobject_cast<TradeWindow*>(app_.windows().find(WindowId::Trade));
}

void TradeWiring::answerQuestion() {
  const std::string question = app_.state().inbound.tradeAsk.text();
  answerTradeQuestion(app_.boxes(), app_.sender(), question);
  if (GameScreen* screen = openGameScreen(app_.windows())) {
    screen->messages().misc().append(miscRow(MiscMessage{"交易", question, {}, {}}, clockStamp(app_.clock().now())));
    app_.state().inbound.tradeAsk.clear();
  }
}

void TradeWiring::openTrade() {
  GameScreen* screen = openGameScreen(app_.windows());
  if (screen == nullptr) return;
  ClientState& state = app_.state();
  state.inbound.tradeContent.clear();
  app_.windows().closeNow(WindowId::Trade);
  app_.windows().close(WindowId::Bag);
  app_.windows().close(WindowId::Forge);
  const auto* ownName = screen->findChild<QLabel*>(QStringLiteral("标签_头像_道号"));
  const ItemViewServices services{app_.resources(), app_.sender(), app_.boxes(),
                                  state.catalogue,   app_.tooltip(), state.pendingTooltip};
  auto* trade = new TradeWindow(screen, &app_.windows(), services, QString::fromStdString(state.inbound.tradeEnter.text()),
                                ownName ? ownName->text() : QString());
  // However it closes, the chat room comes back, unless the shop it was
  // asked from is still open beneath; the backdrop stays.
  QObject::connect(trade, &Form::closing, screen, [this, trade] {
    if (otherSceneOpen(app_.windows(), trade)) return;
    if (GameScreen* open = openGameScreen(app_.windows())) open->messages().show(MessageElement::ChatRoom);
  });
  trade->show();
  trade->raise();
}

}  // namespace qinglan
