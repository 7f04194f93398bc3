#pragma once
// The spirit-stone mine in the running client: the town's foreman opens it
// (on the mine's day; the town decides).

#include "world/town_doors.h"

class QWidget;

namespace qinglan {

class Boxes;
class MainWindow;
class MineWindow;
class Random;
class RequestSender;
class WindowRegistry;

class MineWiring {
 public:
  // Fills the town's mine door.
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    WindowRegistry& windows;
    MainWindow& mainWindow;
    Boxes& boxes;
    RequestSender& sender;
    Random& random;
    TownDoors& doors;  // its door is filled here
  };

  explicit MineWiring(Services services);
  MineWiring(const MineWiring&) = delete;
  MineWiring& operator=(const MineWiring&) = delete;

  void openMine(QWidget* owner);
  MineWindow* mineWindow() const;

 private:
  Services services_;
};

}  // namespace qinglan
