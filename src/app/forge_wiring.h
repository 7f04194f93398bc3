#pragma once
// The forge in the running client: the town's 图片框_百宝仙 opens it, the
// mailbox 标签_背包解析 redraws its treasure list while it is open, and a
// 强化 result in the feed plays its light effect.

#include "app/feed_hooks.h"
#include "items/item_view_services.h"
#include "world/town_doors.h"

class QWidget;

namespace qinglan {

class BagViews;
class ClientState;
class ForgeWindow;
class MainWindow;
class Random;
class WindowRegistry;

class ForgeWiring {
 public:
  // Fills the town's forge door, the forge's bag view and the feed's light.
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    ClientState& state;
    WindowRegistry& windows;
    MainWindow& mainWindow;
    Random& random;
    ItemViewServices items;
    TownDoors& doors;    // its door is filled here
    BagViews& bagViews;  // and its redraw
    FeedHooks& feed;     // and the light a 强化 result starts
  };

  explicit ForgeWiring(Services services);
  ForgeWiring(const ForgeWiring&) = delete;
  ForgeWiring& operator=(const ForgeWiring&) = delete;

  // Opens the forge owned by the given window (the game screen); a forge
  // already open gives way first.
  void openForge(QWidget* owner);
  // The open forge, or null.
  ForgeWindow* forgeWindow() const;

 private:
  Services services_;
};

}  // namespace qinglan
