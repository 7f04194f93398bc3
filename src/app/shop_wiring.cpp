#include "app/shop_wiring.h"

#include "app/bag_wiring.h"
#include "app/client_app.h"
#include "app/town_wiring.h"
#include "items/shop_window.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "ui/window_registry.h"

namespace qinglan {

ShopWiring::ShopWiring(ClientApp& app) : app_(app) {
  app_.town().doors().shop = [this](QWidget* owner) { openShop(owner); };
}

ShopWindow* ShopWiring::shopWindow() const { return qobject_cast<ShopWindow*>(app_.windows().find(WindowId::Shop)); }

void ShopWiring::openShop(QWidget* owner) {
  app_.windows().closeNow(WindowId::Shop);
  ClientState& state = app_.state();
  ShopContext context{app_.windows(), app_.mainWindow(), app_.resources(),       app_.boxes(),
                      state.catalogue, state.shopPrices,  app_.bag().prompter()};
  QWidget* screen = openGameScreen(app_.windows());
  auto* shop = new ShopWindow(std::move(context), screen ? screen : (owner ? owner : app_.mainWindow().windowLayer()));
  shop->show();
  shop->open();
}

}  // namespace qinglan
