#pragma once
// What the player is doing: the activity state ("云游" when idle, else the
// place of the running dungeon or a busy state), the seconds left of the
// run, and the activity place (the map's choice or the automatic
// dungeon's). Set by the game screen, the dungeon countdown and the world
// map; read before fights.

#include <string>
#include <string_view>

namespace qinglan {

inline constexpr std::string_view kIdleActivity = "云游";

struct ActivityState {
  std::string state{kIdleActivity};
  long long seconds = 0;  // of the run; counts down to -20
  std::string place;
};

}  // namespace qinglan
