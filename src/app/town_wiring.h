#pragma once
// The town and its services in the running client: the game screen's
// 按钮_闲云城, 按钮_百晓通 and 按钮_活动 open the town, the service window
// and the activity page; the town's doors to windows of other folders are
// filled here as those windows land. The tomb's countdown lives here, for
// as long as the program runs.

#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include "shell/game_screen_actions.h"

#include "world/service_rules.h"
#include "world/town_doors.h"

class QWidget;

namespace qinglan {

class ActivityWindow;
class Boxes;
class ClientState;
class Clock;
class MainWindow;
class RequestSender;
class ServiceWindow;
class TownWindow;
class WindowRegistry;

class TownWiring {
 public:
  // Fills the game screen's town, service and activity-page actions.
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    ClientState& state;
    WindowRegistry& windows;
    MainWindow& mainWindow;
    Boxes& boxes;
    RequestSender& sender;
    const Clock& clock;
    GameScreenActions& actions;  // the town's, service's and page's are filled here
  };

  TownWiring(Services services, WebPageFactory webPages);
  TownWiring(const TownWiring&) = delete;
  TownWiring& operator=(const TownWiring&) = delete;

  // The town's doors; the service door is filled here, the others by the
  // windows behind them.
  TownDoors& doors() { return doors_; }
  // The clock the office hours read; the client's own unless a test or the
  // screenshot tour sets another.
  void setOfficeClock(const Clock* clock) { officeClock_ = clock; }
  // The machine code a password change carries; the computed one by default.
  void setMachineCode(std::function<std::string()> machineCode) { machineCode_ = std::move(machineCode); }

  // Each opens its window owned by the given window (the game screen): a
  // window of the same kind already open gives way first.
  void openTown(QWidget* owner);
  void openService(QWidget* owner, const QString& keeper);
  void openActivityPage(QWidget* owner);

  TombCountdown& tomb() { return tomb_; }

 private:
  Services services_;
  WebPageFactory webPages_;
  TownDoors doors_;
  const Clock* officeClock_ = nullptr;
  std::function<std::string()> machineCode_;
  TombCountdown tomb_;
};

}  // namespace qinglan
