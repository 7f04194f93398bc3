#pragma once
// The ink-and-jade colours shared by the window skin and the generated
// resource pack, so drawn controls and pictures match. Plain values: the
// resource generator includes this without the kit.

#include <cstdint>

namespace qinglan::palette {

struct Rgb {
  std::uint8_t r, g, b;
  constexpr std::uint32_t argb(std::uint8_t alpha = 255) const {
    return (std::uint32_t{alpha} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
  }
};

inline constexpr Rgb kInk{0x1b, 0x2a, 0x2f};        // deepest ink: frames, window ground
inline constexpr Rgb kInkSoft{0x2c, 0x3e, 0x45};    // panels on ink
inline constexpr Rgb kInkMist{0x4a, 0x5f, 0x66};    // borders, far mountains
inline constexpr Rgb kJadeDeep{0x2f, 0x6f, 0x64};   // pressed buttons, near mountains
inline constexpr Rgb kJade{0x5f, 0xa8, 0x9a};       // buttons, highlights
inline constexpr Rgb kJadeLight{0x8f, 0xd0, 0xc0};  // hover, selected cells
inline constexpr Rgb kPaper{0xf2, 0xea, 0xd8};      // rice paper: text areas, notices
inline constexpr Rgb kPaperDim{0xd9, 0xcf, 0xb8};   // paper edges, disabled text
inline constexpr Rgb kGold{0xc9, 0xa4, 0x5c};       // titles, rare items, the forge glow
inline constexpr Rgb kCinnabar{0xb2, 0x3a, 0x2e};   // seals, warnings, health
inline constexpr Rgb kMist{0xe8, 0xef, 0xee};       // clouds, mist
inline constexpr Rgb kTextLight{0xf4, 0xf1, 0xe8};  // text on ink
inline constexpr Rgb kTextDark{0x1d, 0x24, 0x26};   // text on paper

// Item rarity / slot colours for icons and cell borders.
inline constexpr Rgb kRarity[] = {
    {0x9a, 0xa5, 0xa3},  // common
    {0x5f, 0xa8, 0x9a},  // jade
    {0x4f, 0x7f, 0xc4},  // azure
    {0x9b, 0x6b, 0xc4},  // violet
    {0xc9, 0xa4, 0x5c},  // gold
};

}  // namespace qinglan::palette
