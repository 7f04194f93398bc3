#include "app/mine_wiring.h"

#include "app/client_app.h"
#include "app/town_wiring.h"
#include "items/mine_window.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "ui/window_registry.h"

namespace qinglan {

MineWiring::MineWiring(ClientApp& app) : app_(app) {
  app_.town().doors().mine = [this](QWidget* owner) { openMine(owner); };
}

MineWindow* MineWiring::mineWindow() const { return qobject_cast<MineWindow*>(app_.windows().find(WindowId::Mining)); }

void MineWiring::openMine(QWidget* owner) {
  app_.windows().closeNow(WindowId::Mining);
  MineContext context{app_.windows(), app_.mainWindow(), app_.boxes(), app_.sender(), app_.random()};
  QWidget* screen = openGameScreen(app_.windows());
  hideMessageArea(app_.windows());
  auto* mine = new MineWindow(context, screen ? screen : (owner ? owner : app_.mainWindow().windowLayer()));
  mine->show();
  mine->open();
}

}  // namespace qinglan
