#include "world/world_places.h"

#include <array>

namespace qinglan {
namespace {

using K = PlaceKind;
constexpr std::array<WorldPlace, 18> kPlaces{{
    {"超级按钮_荒岩州", "荒岩州", K::Training, true},
    {"超级按钮_鬼怒岛", "鬼怒岛", K::Training, true},
    {"超级按钮_天清峰", "天清峰", K::Training, true},
    {"超级按钮_雷泽丘", "雷泽丘", K::Training, true},
    {"超级按钮_西魔界", "西魔界", K::Training, true},
    {"超级按钮_东羽岛", "东羽岛", K::Training, true},
    {"超级按钮_药仙谷", "药仙谷", K::Training, true},
    {"超级按钮_玄冰潭", "玄冰潭", K::Training, true},
    {"超级按钮_黑岩山", "黑岩山", K::Training, true},
    {"超级按钮_白马湖", "白马湖", K::Training, true},
    {"超级按钮_异族", "异族", K::Training, true},
    {"超级按钮_炼妖塔", "炼妖塔", K::Training, false},
    {"超级按钮_天道山", "天道山", K::Training, false},
    {"超级按钮_仙妖谷", "仙妖谷", K::Training, false},
    {"超级按钮_万魔渊", "万魔渊", K::Training, false},
    {"超级按钮_堕仙谷", kTribulationPlace, K::Tribulation, false},
    {"超级按钮_龙", "龙", K::Boss, false},
    {"超级按钮_凤", "凤", K::Boss, false},
}};

}  // namespace

std::span<const WorldPlace> worldPlaces() { return kPlaces; }

std::optional<WorldPlace> findPlace(std::string_view place) {
  for (const WorldPlace& p : kPlaces)
    if (p.place == place) return p;
  return std::nullopt;
}

bool isBossPlace(std::string_view place) { return place == "龙" || place == "凤"; }

bool isProtectedPlace(std::string_view place) {
  auto known = findPlace(place);
  return known && !known->seizable;
}

PlaceBackdrop placeBackdrop(std::string_view place) {
  if (place == kTribulationPlace) return {"渡劫_背景", true};
  return {std::string(place) + "_背景", false};
}

}  // namespace qinglan
