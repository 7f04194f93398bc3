#include "app/alchemy_wiring.h"

#include "app/client_state.h"
#include "items/alchemy_window.h"
#include "items/bag_views.h"
#include "items/item_hover.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "ui/window_registry.h"

namespace qinglan {

AlchemyWiring::AlchemyWiring(Services services) : services_(std::move(services)) {
  services_.bagViews.set(BagView::Alchemy, [this](const BagSnapshot& snapshot) {
    if (AlchemyWindow* room = alchemyWindow()) room->redraw(snapshot);
  });
}

AlchemyWindow* AlchemyWiring::alchemyWindow() const {
  return qobject_cast<AlchemyWindow*>(services_.windows.find(WindowId::Alchemy));
}

void AlchemyWiring::openAlchemy(QWidget* owner) {
  services_.windows.closeNow(WindowId::Alchemy);
  const ItemViewServices& services = services_.items;
  hideMessageArea(services_.windows);
  auto* room = new AlchemyWindow(sceneOwner(services_.windows, owner, services_.mainWindow), services_.windows,
                                 services_.mainWindow, services);
  room->show();
  room->open();
}

}  // namespace qinglan
