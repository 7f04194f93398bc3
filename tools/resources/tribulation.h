#pragma once
// The animated tribulation backdrop: a storm vortex turning over the peaks,
// lightning striking the summit, the summit glowing in answer.

#include <vector>

#include "resources/gif_writer.h"

namespace qinglan::resources {

inline constexpr int kTribulationFrames = 16;

std::vector<GifFrame> tribulationFrames();

}  // namespace qinglan::resources
