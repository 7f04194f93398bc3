#pragma once
// Where the town's scene windows put what they share, so leaving is in the
// same place in each: over the game screen's hidden function bar.

#include <QRect>

namespace qinglan {

inline constexpr QRect kLeaveButton{780, 50, 120, 36};

}  // namespace qinglan
