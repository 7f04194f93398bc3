#include "shell/scene.h"

#include "shell/backdrop.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "ui/window_registry.h"

namespace qinglan {

GameScreen* openGameScreen(const WindowRegistry& windows) {
  return qobject_cast<GameScreen*>(windows.find(WindowId::GameScreen));
}

QWidget* sceneOwner(const WindowRegistry& windows, QWidget* opener, MainWindow& main) {
  if (QWidget* screen = openGameScreen(windows)) return screen;
  return opener ? opener : main.windowLayer();
}

void hideMessageArea(WindowRegistry& windows) {
  if (GameScreen* screen = openGameScreen(windows)) screen->hideMessageArea();
}

void enterScene(WindowRegistry& windows, MainWindow& main, const QString& backdrop, int cloudLevel) {
  closeOverlayWindows(windows);
  main.switchBackdrop(backdrop, cloudLevel, false, false);
  if (GameScreen* screen = openGameScreen(windows)) {
    // Whichever door opened the scene, the message area is not left over it.
    screen->messages().show(MessageElement::None);
    screen->setFunctionBarShown(false);
  }
}

bool otherSceneOpen(const WindowRegistry& windows, const QWidget* closing) {
  for (WindowId id : {WindowId::Shop, WindowId::Service, WindowId::Forge, WindowId::Sect, WindowId::ActivityPage,
                      WindowId::Town, WindowId::MarriageBroker, WindowId::Residence, WindowId::Trade, WindowId::Arena,
                      WindowId::Mining, WindowId::WorldMap, WindowId::Boss, WindowId::Alchemy}) {
    const QWidget* window = windows.find(id);
    if (window && window != closing) return true;
  }
  return false;
}

void closeScene(const WindowRegistry& windows, MainWindow& main, const QWidget* closing) {
  if (otherSceneOpen(windows, closing)) return;
  if (GameScreen* screen = openGameScreen(windows)) {
    screen->messages().show(MessageElement::ChatRoom);
    screen->setFunctionBarShown(true);
  }
  main.switchBackdrop(QString(), kFullCloudLevel, false, true);
}

}  // namespace qinglan
