#include "app/bag_wiring.h"

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "items/bag_views.h"
#include "items/bag_window.h"
#include "items/item_hover.h"
#include "items/quantity_prompt.h"
#include "shell/main_window.h"
#include "ui/mailbox_board.h"
#include "ui/window_registry.h"

namespace qinglan {

BagWiring::BagWiring(ClientApp& app) : app_(app), views_(std::make_unique<BagViews>()) {
  app_.gameScreen().actions().bag = [this](QWidget* owner) { openBag(owner); };
  views_->set(BagView::Bag, [this](const BagSnapshot& snapshot) {
    if (BagWindow* window = bagWindow()) window->redraw(snapshot);
  });
  app_.mailboxes().setHandler(Mailbox::BagData, [this] {
    const InboundSlots& inbound = app_.state().inbound;
    views_->redraw(BagSnapshot{inbound.bagStones, inbound.bagItems});
  });
}

BagWiring::~BagWiring() = default;

QuantityPrompter& BagWiring::prompter() {
  if (!prompter_) {
    prompter_ = std::make_unique<QuantityPrompter>(app_.windows(), app_.state().quantityPrompt, app_.sender(),
                                                   app_.boxes(),
                                                   [this] { return app_.mainWindow().windowLayer(); });
  }
  return *prompter_;
}

void BagWiring::requestBag() { qinglan::requestBag(app_.sender()); }

BagWindow* BagWiring::bagWindow() const { return qobject_cast<BagWindow*>(app_.windows().find(WindowId::Bag)); }

void BagWiring::openBag(QWidget* owner) {
  if (BagWindow* open = bagWindow()) {
    open->raise();
    return;
  }
  ClientState& state = app_.state();
  const ItemViewServices services{app_.resources(), app_.sender(), app_.boxes(),
                                  state.catalogue,   app_.tooltip(), state.pendingTooltip};
  auto* window =
      new BagWindow(owner ? owner : app_.mainWindow().windowLayer(), &app_.windows(), services, prompter());
  window->show();
  window->setFocus();
}

}  // namespace qinglan
