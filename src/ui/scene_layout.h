#pragma once
// Where the controls lie over each backdrop. The windows place their
// controls from these rectangles and the resource generator lays each
// scene's calligraphy where none of them lies, so a name is never hidden.
// QtCore values only: the generator includes this without the kit.

#include <QRect>
#include <string_view>
#include <vector>

namespace qinglan::layout {

inline constexpr QSize kScreen{1024, 768};

// The game screen: header (avatar, name and health plates), status box,
// function bar, settings, the side column and the large buttons.
inline constexpr QPoint kHeaderCorner{24, 44};
inline constexpr QRect kHeaderArea{24, 44, 352, 116};
// Short of the scene panels that start at x 347 (the shop's).
inline constexpr QRect kStatusPanel{134, 128, 206, 30};
inline constexpr QRect kFunctionBar{420, 38, 464, 120};
inline constexpr QRect kSettingsButton{944, 60, 64, 64};
inline constexpr int kSideLeft = 952, kSideTop = 196, kSideStep = 42, kSideCount = 7;
inline constexpr QSize kSideButton{60, 32};
inline constexpr QRect sideButton(int row) { return {QPoint(kSideLeft, kSideTop + kSideStep * row), kSideButton}; }
inline constexpr int kLargeTop = 670, kLargeSide = 78, kLargeGap = 40, kLargeCount = 6;
inline constexpr QRect largeButton(int i) {
  constexpr int width = kLargeCount * kLargeSide + (kLargeCount - 1) * kLargeGap;
  return {(kScreen.width() - width) / 2 + i * (kLargeSide + kLargeGap), kLargeTop, kLargeSide, kLargeSide};
}
// The bottom-left corner, left of the large buttons: below the scenes'
// dialogue bars and the world map's compass, which end above y 680.
inline constexpr QRect kAutoDungeonPanel{8, 682, 164, 72};

// Scene windows.
inline constexpr QRect kSceneLeaveButton{780, 50, 120, 36};
inline constexpr QRect kMapLeaveButton{900, 700, 96, 34};
inline constexpr QRect kBossFrame{22, 170, 920, 76};
inline constexpr int kBossButtonTop = 608;
inline constexpr QRect bossButton(int i) { return {392 + i * 134, kBossButtonTop, 120, 40}; }
// The shopkeeper's and the smith's words, bottom left.
inline constexpr QRect kKeeperDialogue{24, 400, 300, 170};
// The trade window lies over the whole screen with its own backdrop.
inline constexpr QRect kTradeBody{112, 104, 800, 560};
inline constexpr const char* kTradeBackdrop = "交易_背景";

// Every control that may lie over the named backdrop: the game screen's
// (the function bar only where it stays shown) and the scene window's.
inline std::vector<QRect> sceneControls(std::string_view backdrop) {
  std::vector<QRect> boxes{kHeaderArea, kStatusPanel, kSettingsButton, kAutoDungeonPanel};
  for (int row = 0; row < kSideCount; ++row) boxes.push_back(sideButton(row));
  for (int i = 0; i < kLargeCount; ++i) boxes.push_back(largeButton(i));
  const auto is = [backdrop](std::string_view name) { return backdrop == name; };
  const bool gameScreenOnly = backdrop.starts_with("背景_") || backdrop.starts_with("功法_背景") || is("修炼_背景") ||
                              is("挑战_背景") || backdrop.starts_with("仙府");
  if (is(kTradeBackdrop)) {
    boxes.push_back(kTradeBody);
  } else if (gameScreenOnly) {
    boxes.push_back(kFunctionBar);
  } else if (is("地图_背景")) {
    boxes.push_back(kMapLeaveButton);
  } else {
    boxes.push_back(kSceneLeaveButton);
    boxes.push_back(kBossFrame);
    for (int i = 0; i < 3; ++i) boxes.push_back(bossButton(i));
    boxes.push_back(kKeeperDialogue);
  }
  return boxes;
}

}  // namespace qinglan::layout
