#include "app/town_wiring.h"

#include "app/client_state.h"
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

}  // namespace

TownWiring::TownWiring(Services services, WebPageFactory webPages)
    : services_(std::move(services)),
      webPages_(std::move(webPages)),
      machineCode_([] { return qinglan::machineCode(); }) {
  GameScreenActions& actions = services_.actions;
  actions.town = [this](QWidget* owner) { openTown(owner); };
  actions.service = [this](QWidget* owner, const QString& keeper) { openService(owner, keeper); };
  actions.activityPage = [this](QWidget* owner) { openActivityPage(owner); };
  doors_.service = [this](QWidget* owner, const QString& keeper) { openService(owner, keeper); };
}

void TownWiring::openTown(QWidget* owner) {
  services_.windows.closeNow(WindowId::Town);
  TownContext context{services_.windows, services_.mainWindow, services_.boxes,
                      officeClock_ ? *officeClock_ : services_.clock, doors_};
  auto* town = new TownWindow(context, sceneOwner(services_.windows, owner, services_.mainWindow));
  town->show();
  town->open();
}

void TownWiring::openService(QWidget* owner, const QString& keeper) {
  services_.windows.closeNow(WindowId::Service);
  ServiceContext context{services_.windows,
                         services_.mainWindow,
                         services_.sender,
                         services_.boxes,
                         tomb_,
                         machineCode_,
                         pageAddress(services_.state.service.webApiHost, "/index/paihangbang"),
                         webPages_};
  auto* service =
      new ServiceWindow(std::move(context), keeper, sceneOwner(services_.windows, owner, services_.mainWindow));
  service->show();
  service->open();
}

void TownWiring::openActivityPage(QWidget* owner) {
  services_.windows.closeNow(WindowId::ActivityPage);
  ActivityContext context{services_.windows, services_.mainWindow,
                          pageAddress(services_.state.service.webApiHost, "/index/huodong"), webPages_};
  auto* page = new ActivityWindow(std::move(context), sceneOwner(services_.windows, owner, services_.mainWindow));
  page->show();
  page->open();
}

}  // namespace qinglan
