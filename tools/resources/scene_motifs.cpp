#include "resources/scene_motifs.h"

namespace qinglan::resources {

void paintMotif(QPainter& p, const MotifStage& stage, Rng& rng) {
  p.save();
  switch (stage.motif) {
    case Motif::None:
    case Motif::Map: break;
    case Motif::Pavilion:
      paintPavilion(p, QPointF(stage.size.width() * 0.4, stage.groundY), 220, stage.ink, stage.accent, stage.dark);
      break;
    case Motif::Hall: paintHall(p, stage, rng); break;
    case Motif::CityWall: paintCityWall(p, stage, rng); break;
    case Motif::Shop: paintShop(p, stage, rng); break;
    case Motif::Tower: paintTower(p, stage, rng); break;
    case Motif::Tomb: paintTomb(p, stage, rng); break;
    case Motif::Arena: paintArena(p, stage, rng); break;
    case Motif::Furnace: paintFurnace(p, stage, rng); break;
    case Motif::Lanterns: paintLanterns(p, stage, rng); break;
    case Motif::Pines: paintPineGrove(p, stage, rng); break;
    case Motif::Waterfall: paintWaterfall(p, stage, rng); break;
    case Motif::Lake: paintBoat(p, stage, rng); break;
    case Motif::Islands: paintIslands(p, stage, rng); break;
    case Motif::Herbs: paintHerbs(p, stage, rng); break;
    case Motif::Blossoms: paintBlossoms(p, stage, rng); break;
    case Motif::Crystals: paintCrystals(p, stage, rng); break;
    case Motif::Volcano: paintVolcano(p, stage, rng); break;
    case Motif::Monoliths: paintMonoliths(p, stage, rng); break;
    case Motif::Dragon: paintDragon(p, stage, rng); break;
    case Motif::Phoenix: paintPhoenix(p, stage, rng); break;
    case Motif::Meditation: paintMeditation(p, stage, rng); break;
    case Motif::Scroll: paintScroll(p, stage, rng); break;
  }
  p.restore();
}

}  // namespace qinglan::resources
