#include "app/mine_wiring.h"

#include "app/client_state.h"
#include "items/mine_window.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "ui/window_registry.h"

namespace qinglan {

MineWiring::MineWiring(Services services) : services_(std::move(services)) {
  services_.doors.mine = [this](QWidget* owner) { openMine(owner); };
}

MineWindow* MineWiring::mineWindow() const {
  return qobject_cast<MineWindow*>(services_.windows.find(WindowId::Mining));
}

void MineWiring::openMine(QWidget* owner) {
  services_.windows.closeNow(WindowId::Mining);
  MineContext context{services_.windows, services_.mainWindow, services_.boxes, services_.sender, services_.random};
  hideMessageArea(services_.windows);
  auto* mine = new MineWindow(context, sceneOwner(services_.windows, owner, services_.mainWindow));
  mine->show();
  mine->open();
}

}  // namespace qinglan
