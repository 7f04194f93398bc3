#include "app/forge_wiring.h"

#include "app/bag_wiring.h"
#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "app/town_wiring.h"
#include "items/bag_views.h"
#include "items/forge_window.h"
#include "items/item_hover.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "ui/window_registry.h"

namespace qinglan {

ForgeWiring::ForgeWiring(ClientApp& app) : app_(app) {
  app_.town().doors().forge = [this](QWidget* owner) { openForge(owner); };
  app_.bag().views().set(BagView::Forge, [this](const BagSnapshot& snapshot) {
    if (ForgeWindow* forge = forgeWindow()) forge->redraw(snapshot);
  });
  app_.gameScreen().setForgeLight([this] {
    if (ForgeWindow* forge = forgeWindow()) forge->startLightEffect();
  });
}

ForgeWindow* ForgeWiring::forgeWindow() const {
  return qobject_cast<ForgeWindow*>(app_.windows().find(WindowId::Forge));
}

void ForgeWiring::openForge(QWidget* owner) {
  app_.windows().closeNow(WindowId::Forge);
  ClientState& state = app_.state();
  const ItemViewServices services{app_.resources(), app_.sender(), app_.boxes(),
                                  state.catalogue,   app_.tooltip(), state.pendingTooltip};
  ForgeContext context{app_.windows(), app_.mainWindow(), services, state.forgeOutcome, app_.random()};
  QWidget* screen = openGameScreen(app_.windows());
  auto* forge = new ForgeWindow(context, screen ? screen : (owner ? owner : app_.mainWindow().windowLayer()));
  forge->show();
  forge->open();
}

}  // namespace qinglan
