#pragma once
// The places of the continent: which world-map button leads where, what the
// boss window offers there and whether a sect war may be started there.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qinglan {

enum class PlaceKind {
  Training,     // 按钮_历练 enters the place as a dungeon run
  Tribulation,  // the same request; the button reads "渡劫"
  Boss,         // 按钮_历练 fights the boss; the health bar is shown
};

struct WorldPlace {
  std::string_view button;  // 超级按钮_… on the world map
  std::string_view place;   // the activity place it sets
  PlaceKind kind;
  bool seizable;  // a sect war may be started here
};

// The map's place buttons in the map's order (the town button is not one).
std::span<const WorldPlace> worldPlaces();
// The entry of an activity place; nothing for a place the map does not offer.
std::optional<WorldPlace> findPlace(std::string_view place);

inline constexpr std::string_view kTribulationPlace = "渡劫";
inline constexpr std::string_view kTownButton = "超级按钮_闲云城";

bool isBossPlace(std::string_view place);
// Protected places (炼妖塔, 渡劫, 天道山, 仙妖谷, 万魔渊, 龙, 凤) hold no sect war;
// every other place, one the map does not know included, may be seized.
bool isProtectedPlace(std::string_view place);

// The boss window's backdrop for a place: the animated 渡劫_背景 at the
// tribulation place, else the still picture place + "_背景".
struct PlaceBackdrop {
  std::string name;
  bool animated = false;
};
PlaceBackdrop placeBackdrop(std::string_view place);

}  // namespace qinglan
