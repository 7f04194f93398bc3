#pragma once
// The backdrops of the pack: every still picture the client switches to by
// name, with what makes each one recognisable (sky, motif, tint, title).

#include <span>
#include <string_view>

#include "ui/palette.h"

namespace qinglan::resources {

enum class Sky { Dawn, Day, Dusk, Night, Storm, Ember, Snow };

enum class Motif {
  None,
  Map,
  Pavilion,
  Hall,
  CityWall,
  Shop,
  Tower,
  Tomb,
  Arena,
  Furnace,
  Pines,
  Waterfall,
  Lake,
  Islands,
  Herbs,
  Blossoms,
  Crystals,
  Volcano,
  Monoliths,
  Dragon,
  Phoenix,
  Meditation,
  Scroll,
  Lanterns,
};

struct SceneStyle {
  std::string_view backdrop;  // file name without ".jpg"
  std::string_view title;     // written large on the picture
  Sky sky;
  Motif motif;
  palette::Rgb tint;  // tints the ridges so neighbours differ at a glance
  bool water;         // a lake or sea in the foreground
};

std::span<const SceneStyle> backdropScenes();

// The animated tribulation backdrop (GIF) shares the painter's mountains.
const SceneStyle& tribulationScene();

}  // namespace qinglan::resources
