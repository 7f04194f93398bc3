#pragma once
// The backdrop switch's choice of picture: one of the three ordinary
// backdrops at random, or the named one as a still or animated picture.

#include <QString>

namespace qinglan {

class Random;

inline constexpr int kFullCloudLevel = 255;
inline constexpr const char* kMapBackdrop = "地图_背景";

// The picture's path under the run directory.
QString backdropPicture(const QString& name, bool animated, bool random, Random& pick);

}  // namespace qinglan
