#pragma once
// Realm names by race and level. The 基础三属性 record and the header made
// from it live in the core, where the game screen reads them too.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/player_status.h"

namespace qinglan {

// The realm of `level` for `race`: line `level` of "资源/描述/<race>.txt"
// under the run directory (UTF-8, CR LF lines). Empty for a race that is not
// decimal digits, a level below 1 or beyond the last line, or a missing file.
// Level 0 is the caller's "一介平民".
std::string realmName(const std::filesystem::path& runDir, std::string_view race, long long level);

}  // namespace qinglan
