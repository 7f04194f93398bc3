#pragma once
// A whole client in-process, signed in to the practice zone of a
// ZoneHarness with a character made there, on its game screen; several
// can play in one test.

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/client_app.h"
#include "protocol/random.h"
#include "shell/game_screen.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/window_registry.h"
#include "zone_harness.h"

namespace qinglan::test {

class ZonePlayer {
 public:
  // Registers (machine n) and makes the character on the zone, then signs
  // the client in; the item catalogue comes from the zone too.
  ZonePlayer(ZoneHarness& zone, const std::string& account, const std::string& name, int machine);
  ~ZonePlayer();
  ZonePlayer(const ZonePlayer&) = delete;
  ZonePlayer& operator=(const ZonePlayer&) = delete;

  GameScreen* screen();
  WindowRegistry& windows() { return app->windows(); }
  template <typename T = QWidget>
  T* control(WindowId window, const char* name) {
    QWidget* open = windows().find(window);
    return open ? open->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  // Clicks the named control of an open window.
  void press(WindowId window, const char* name);
  // The names on the team window's three member buttons, "|"-joined; empty
  // while the window is closed.
  QString teamShown();

  ScriptedDialogs dialogs;
  std::unique_ptr<ClientApp> app;

 private:
  QTemporaryDir run_;
  ScriptedRandom random_;
};

}  // namespace qinglan::test
