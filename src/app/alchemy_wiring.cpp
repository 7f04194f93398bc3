#include "app/alchemy_wiring.h"

#include "app/bag_wiring.h"
#include "app/client_app.h"
#include "items/alchemy_window.h"
#include "items/bag_views.h"
#include "items/item_hover.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "ui/window_registry.h"

namespace qinglan {

AlchemyWiring::AlchemyWiring(ClientApp& app) : app_(app) {
  app_.bag().views().set(BagView::Alchemy, [this](const BagSnapshot& snapshot) {
    if (AlchemyWindow* room = alchemyWindow()) room->redraw(snapshot);
  });
}

AlchemyWindow* AlchemyWiring::alchemyWindow() const {
  return qobject_cast<AlchemyWindow*>(app_.windows().find(WindowId::Alchemy));
}

void AlchemyWiring::openAlchemy(QWidget* owner) {
  app_.windows().closeNow(WindowId::Alchemy);
  ClientState& state = app_.state();
  const ItemViewServices services{app_.resources(), app_.sender(), app_.boxes(),
                                  state.catalogue,   app_.tooltip(), state.pendingTooltip};
  QWidget* screen = openGameScreen(app_.windows());
  hideMessageArea(app_.windows());
  auto* room = new AlchemyWindow(screen ? screen : (owner ? owner : app_.mainWindow().windowLayer()), app_.windows(),
                                 app_.mainWindow(), services);
  room->show();
  room->open();
}

}  // namespace qinglan
