#pragma once
// The ink-wash landscape every backdrop starts from: a sky for the time of
// day, layered ranges fading into mist, water, the scene's motif and its
// title in brush lettering.

#include <QImage>
#include <QPainter>

#include "resources/scenes.h"
#include "resources/seeded_noise.h"

namespace qinglan::resources {

inline constexpr int kBackdropWidth = 1024;
inline constexpr int kBackdropHeight = 768;

struct LandscapeOptions {
  bool title = true;
  bool lightning = true;  // the bolts of a stormy sky; animations draw their own
  bool grain = true;      // paper fibre; an animation leaves it out to stay small
  int scale = 1;          // device pixels per layout pixel
};
QImage paintLandscape(const SceneStyle& scene, LandscapeOptions options = {});
// The scene's name, where no control of that scene lies (any scale).
void paintSceneTitle(QImage& image, const SceneStyle& scene);

// A forked bolt from start downwards, for stormy skies.
void paintLightning(QPainter& p, Rng& rng, QPointF start, double length, double width, const QColor& core,
                    const QColor& glow);

}  // namespace qinglan::resources
