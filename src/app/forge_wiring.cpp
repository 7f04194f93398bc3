#include "app/forge_wiring.h"

#include "app/client_state.h"
#include "items/bag_views.h"
#include "items/forge_window.h"
#include "items/item_hover.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "ui/window_registry.h"

namespace qinglan {

ForgeWiring::ForgeWiring(Services services) : services_(std::move(services)) {
  services_.doors.forge = [this](QWidget* owner) { openForge(owner); };
  services_.bagViews.set(BagView::Forge, [this](const BagSnapshot& snapshot) {
    if (ForgeWindow* forge = forgeWindow()) forge->redraw(snapshot);
  });
  services_.feed.forgeLight = [this] {
    if (ForgeWindow* forge = forgeWindow()) forge->startLightEffect();
  };
}

ForgeWindow* ForgeWiring::forgeWindow() const {
  return qobject_cast<ForgeWindow*>(services_.windows.find(WindowId::Forge));
}

void ForgeWiring::openForge(QWidget* owner) {
  services_.windows.closeNow(WindowId::Forge);
  ClientState& state = services_.state;
  const ItemViewServices& services = services_.items;
  ForgeContext context{services_.windows, services_.mainWindow, services, state.forgeOutcome, services_.random};
  auto* forge = new ForgeWindow(context, sceneOwner(services_.windows, owner, services_.mainWindow));
  forge->show();
  forge->open();
}

}  // namespace qinglan
