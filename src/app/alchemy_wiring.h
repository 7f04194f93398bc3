#pragma once
// The alchemy room in the running client: opened through openAlchemy (the
// residence's door), redrawn by every 灵石_背包 while it is open.

#include "items/item_view_services.h"

class QWidget;

namespace qinglan {

class AlchemyWindow;
class BagViews;
class MainWindow;
class WindowRegistry;

class AlchemyWiring {
 public:
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    WindowRegistry& windows;
    MainWindow& mainWindow;
    ItemViewServices items;
    BagViews& bagViews;  // its redraw is filled here
  };

  explicit AlchemyWiring(Services services);
  AlchemyWiring(const AlchemyWiring&) = delete;
  AlchemyWiring& operator=(const AlchemyWiring&) = delete;

  // Opens the room over the game screen (the owner when there is none); a
  // room already open gives way first.
  void openAlchemy(QWidget* owner);
  AlchemyWindow* alchemyWindow() const;

 private:
  Services services_;
};

}  // namespace qinglan
