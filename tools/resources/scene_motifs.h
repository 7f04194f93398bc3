#pragma once
// What stands in the middle ground of a backdrop and makes it that place:
// buildings, trees, water, creatures.

#include <QColor>
#include <QPainter>

#include "resources/scenes.h"
#include "resources/seeded_noise.h"

namespace qinglan::resources {

struct MotifStage {
  Motif motif;
  Sky sky;
  QSizeF size;
  double groundY;  // where the motif stands
  QColor ink;      // near ink, tinted
  QColor accent;   // the scene's tint
  QColor horizon;  // sky colour behind the motif
  bool dark;       // night or storm: lit windows, glows
};

void paintMotif(QPainter& p, const MotifStage& stage, Rng& rng);

// Buildings (scene_buildings.cpp).
void paintPavilion(QPainter& p, QPointF base, double width, const QColor& ink, const QColor& accent, bool lit);
void paintHall(QPainter& p, const MotifStage& stage, Rng& rng);
void paintCityWall(QPainter& p, const MotifStage& stage, Rng& rng);
void paintShop(QPainter& p, const MotifStage& stage, Rng& rng);
void paintTower(QPainter& p, const MotifStage& stage, Rng& rng);
void paintTomb(QPainter& p, const MotifStage& stage, Rng& rng);
void paintArena(QPainter& p, const MotifStage& stage, Rng& rng);
void paintFurnace(QPainter& p, const MotifStage& stage, Rng& rng);
void paintLanterns(QPainter& p, const MotifStage& stage, Rng& rng);

// Nature and creatures (scene_nature.cpp).
void paintPineGrove(QPainter& p, const MotifStage& stage, Rng& rng);
void paintWaterfall(QPainter& p, const MotifStage& stage, Rng& rng);
void paintBoat(QPainter& p, const MotifStage& stage, Rng& rng);
void paintIslands(QPainter& p, const MotifStage& stage, Rng& rng);
void paintHerbs(QPainter& p, const MotifStage& stage, Rng& rng);
void paintBlossoms(QPainter& p, const MotifStage& stage, Rng& rng);
void paintCrystals(QPainter& p, const MotifStage& stage, Rng& rng);
void paintVolcano(QPainter& p, const MotifStage& stage, Rng& rng);
void paintMonoliths(QPainter& p, const MotifStage& stage, Rng& rng);
void paintDragon(QPainter& p, const MotifStage& stage, Rng& rng);
void paintPhoenix(QPainter& p, const MotifStage& stage, Rng& rng);
void paintMeditation(QPainter& p, const MotifStage& stage, Rng& rng);
void paintScroll(QPainter& p, const MotifStage& stage, Rng& rng);

// The continent seen from above, for the world map backdrop (world_map.cpp).
void paintWorldMap(QPainter& p, QSizeF size, Rng& rng);

}  // namespace qinglan::resources
