#include "app/town_wiring.h"

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "startup/machine_code.h"
#include "ui/window_registry.h"
#include "world/activity_window.h"
#include "world/service_window.h"
#include "world/town_window.h"

namespace qinglan {
namespace {

QString pageAddress(const std::string& host, const char* path) { return QString::fromStdString(host) + path; }

// Scenes belong to the game screen whoever opens them: the world map, say,
// closes as the town's backdrop replaces its own.
QWidget* sceneOwner(QWidget* opener, ClientApp& app) {
  if (QWidget* screen = openGameScreen(app.windows())) return screen;
  return opener ? opener : app.mainWindow().windowLayer();
}

}  // namespace

TownWiring::TownWiring(ClientApp& app, WebPageFactory webPages)
    : app_(app), webPages_(std::move(webPages)), machineCode_([] { return qinglan::machineCode(); }) {
  GameScreenActions& actions = app_.gameScreen().actions();
  actions.town = [this](QWidget* owner) { openTown(owner); };
  actions.service = [this](QWidget* owner, const QString& keeper) { openService(owner, keeper); };
  actions.activityPage = [this](QWidget* owner) { openActivityPage(owner); };
  doors_.service = [this](QWidget* owner, const QString& keeper) { openService(owner, keeper); };
}

void TownWiring::openTown(QWidget* owner) {
  app_.windows().closeNow(WindowId::Town);
  TownContext context{app_.windows(), app_.mainWindow(), app_.boxes(), officeClock_ ? *officeClock_ : app_.clock(),
                      doors_};
  auto* town = new TownWindow(context, sceneOwner(owner, app_));
  town->show();
  town->open();
}

void TownWiring::openService(QWidget* owner, const QString& keeper) {
  app_.windows().closeNow(WindowId::Service);
  ServiceContext context{app_.windows(),
                         app_.mainWindow(),
                         app_.sender(),
                         app_.boxes(),
                         tomb_,
                         machineCode_,
                         pageAddress(app_.state().service.webApiHost, "/index/paihangbang"),
                         webPages_};
  auto* service = new ServiceWindow(std::move(context), keeper, sceneOwner(owner, app_));
  service->show();
  service->open();
}

void TownWiring::openActivityPage(QWidget* owner) {
  app_.windows().closeNow(WindowId::ActivityPage);
  ActivityContext context{app_.windows(), app_.mainWindow(),
                          pageAddress(app_.state().service.webApiHost, "/index/huodong"), webPages_};
  auto* page = new ActivityWindow(std::move(context), sceneOwner(owner, app_));
  page->show();
  page->open();
}

}  // namespace qinglan
