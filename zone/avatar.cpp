#include "zone/avatar.h"

#include <png.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/wire_codec.h"

namespace qinglan::zone {
namespace {

constexpr int kCells = 5;
constexpr int kMargin = 10;
constexpr int kCell = (kAvatarSize - 2 * kMargin) / kCells;

struct Rgb {
  unsigned char r, g, b;
};

// Hue from the digest, kept in the soft tones of the game's skin.
Rgb colourFrom(unsigned hueByte, unsigned lightByte) {
  double h = hueByte / 256.0 * 6.0;
  double s = 0.45;
  double l = 0.45 + (lightByte % 32) / 255.0;
  double c = (1 - std::abs(2 * l - 1)) * s;
  double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
  double m = l - c / 2;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  auto byte = [m](double v) { return static_cast<unsigned char>((v + m) * 255.0 + 0.5); };
  return {byte(r), byte(g), byte(b)};
}

}  // namespace

std::string avatarPng(std::string_view name) {
  std::string hex = md5Hex(name);
  std::array<unsigned, 16> digest{};
  for (std::size_t i = 0; i < 16; ++i) digest[i] = static_cast<unsigned>(std::stoul(hex.substr(i * 2, 2), nullptr, 16));

  const Rgb background{236, 242, 238};
  const Rgb ink = colourFrom(digest[0], digest[1]);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kAvatarSize * kAvatarSize * 3));
  for (std::size_t i = 0; i < pixels.size(); i += 3) std::memcpy(&pixels[i], &background, 3);

  // Three columns from the digest's bits, mirrored into five.
  for (int row = 0; row < kCells; ++row) {
    for (int col = 0; col < 3; ++col) {
      int bit = row * 3 + col;
      if (((digest[2 + bit / 8] >> (bit % 8)) & 1U) == 0) continue;
      for (int side : {col, kCells - 1 - col}) {
        for (int y = 0; y < kCell; ++y) {
          for (int x = 0; x < kCell; ++x) {
            int px = kMargin + side * kCell + x;
            int py = kMargin + row * kCell + y;
            std::memcpy(&pixels[static_cast<std::size_t>((py * kAvatarSize + px) * 3)], &ink, 3);
          }
        }
      }
    }
  }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kAvatarSize;
  image.height = kAvatarSize;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

}  // namespace qinglan::zone
