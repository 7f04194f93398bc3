#include "app/shop_wiring.h"

#include "app/client_state.h"
#include "items/shop_window.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "ui/window_registry.h"

namespace qinglan {

ShopWiring::ShopWiring(Services services) : services_(std::move(services)) {
  services_.doors.shop = [this](QWidget* owner) { openShop(owner); };
}

ShopWindow* ShopWiring::shopWindow() const { return qobject_cast<ShopWindow*>(services_.windows.find(WindowId::Shop)); }

void ShopWiring::openShop(QWidget* owner) {
  services_.windows.closeNow(WindowId::Shop);
  ClientState& state = services_.state;
  ShopContext context{services_.windows, services_.mainWindow, services_.resources, services_.boxes,
                      state.catalogue,   state.shopPrices,     services_.prompter};
  auto* shop = new ShopWindow(std::move(context), sceneOwner(services_.windows, owner, services_.mainWindow));
  shop->show();
  shop->open();
}

}  // namespace qinglan
