#include "app/bag_wiring.h"

#include "app/client_state.h"
#include "items/bag_views.h"
#include "items/bag_window.h"
#include "items/item_hover.h"
#include "items/quantity_prompt.h"
#include "shell/main_window.h"
#include "ui/mailbox_board.h"
#include "ui/window_registry.h"

namespace qinglan {

BagWiring::BagWiring(Services services)
    : services_(std::move(services)),
      views_(std::make_unique<BagViews>()),
      prompter_(std::make_unique<QuantityPrompter>(services_.windows, services_.state.quantityPrompt, services_.sender,
                                                   services_.boxes,
                                                   [&main = services_.mainWindow] { return main.windowLayer(); })) {
  services_.actions.bag = [this](QWidget* owner) { openBag(owner); };
  views_->set(BagView::Bag, [this](const BagSnapshot& snapshot) {
    if (BagWindow* window = bagWindow()) window->redraw(snapshot);
  });
  services_.mailboxes.setHandler(Mailbox::BagData, [this] {
    const InboundSlots& inbound = services_.state.inbound;
    views_->redraw(BagSnapshot{inbound.bagStones, inbound.bagItems});
  });
}

BagWiring::~BagWiring() = default;

void BagWiring::requestBag() { qinglan::requestBag(services_.sender); }

BagWindow* BagWiring::bagWindow() const { return qobject_cast<BagWindow*>(services_.windows.find(WindowId::Bag)); }

void BagWiring::openBag(QWidget* owner) {
  if (BagWindow* open = bagWindow()) {
    open->raise();
    return;
  }
  const ItemViewServices& services = services_.items;
  auto* window =
      new BagWindow(owner ? owner : services_.mainWindow.windowLayer(), &services_.windows, services, prompter());
  window->show();
  window->setFocus();
}

}  // namespace qinglan
