#include "zone/web/avatar.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "protocol/wire_codec.h"

namespace qinglan::zone {
namespace {

struct Colour {
  double r, g, b;
};

constexpr Colour kPaper{242, 234, 216};
constexpr Colour kInk{27, 42, 47};
constexpr Colour kInkSoft{44, 62, 69};
constexpr Colour kMist{74, 95, 102};
constexpr Colour kJade{95, 168, 154};
constexpr Colour kJadeDeep{47, 111, 100};
constexpr Colour kGold{201, 164, 92};
constexpr Colour kCinnabar{178, 58, 46};

Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The digest's bytes as a stream of choices.
class Seed {
 public:
  explicit Seed(std::string_view name) {
    const std::string hex = md5Hex(name);
    for (std::size_t i = 0; i < 8; ++i) state_ = (state_ << 8) | std::stoul(hex.substr(i * 2, 2), nullptr, 16);
  }
  double unit() {  // splitmix64
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<double>((z ^ (z >> 31)) >> 11) / static_cast<double>(1ULL << 53);
  }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  int pick(int n) { return std::min(n - 1, static_cast<int>(unit() * n)); }

 private:
  std::uint64_t state_ = 0;
};

struct Box {
  double left, top, right, bottom;
};

// A picture in the layout's 100-unit square, painted at any pixel scale;
// edges are sampled four by four, so they stay smooth at every size.
class Canvas {
 public:
  explicit Canvas(int scale) : side_(kAvatarSize * scale), unit_(scale), pixels_(std::size_t(side_ * side_), kPaper) {}

  void paint(Box bounds, Colour colour, double alpha, const std::function<bool(double, double)>& inside) {
    const int x0 = std::max(0, int(std::floor(bounds.left * unit_))),
              x1 = std::min(side_ - 1, int(bounds.right * unit_));
    const int y0 = std::max(0, int(std::floor(bounds.top * unit_))),
              y1 = std::min(side_ - 1, int(bounds.bottom * unit_));
    for (int py = y0; py <= y1; ++py)
      for (int px = x0; px <= x1; ++px) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside((px + (sx + 0.5) / 4) / unit_, (py + (sy + 0.5) / 4) / unit_)) ++hits;
        if (hits) blend(px, py, colour, alpha * hits / 16.0);
      }
  }
  // A soft round wash, strongest in the middle.
  void wash(double cx, double cy, double radius, Colour colour, double alpha) {
    for (int py = 0; py < side_; ++py)
      for (int px = 0; px < side_; ++px) {
        const double d = std::hypot((px + 0.5) / unit_ - cx, (py + 0.5) / unit_ - cy) / radius;
        if (d < 1) blend(px, py, colour, alpha * (1 - d) * (1 - d));
      }
  }
  void vertical(Colour top, Colour bottom) {
    for (int py = 0; py < side_; ++py)
      for (int px = 0; px < side_; ++px) pixels_[std::size_t(py * side_ + px)] = mix(top, bottom, double(py) / side_);
  }
  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 3);
    for (const Colour& c : pixels_)
      for (double v : {c.r, c.g, c.b}) out.push_back(static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5));
    return out;
  }
  int side() const { return side_; }

 private:
  void blend(int px, int py, Colour c, double a) {
    Colour& at = pixels_[std::size_t(py * side_ + px)];
    at = mix(at, c, std::clamp(a, 0.0, 1.0));
  }
  int side_;
  double unit_;
  std::vector<Colour> pixels_;
};

void ellipse(Canvas& c, double cx, double cy, double rx, double ry, Colour colour, double alpha = 1) {
  c.paint({cx - rx, cy - ry, cx + rx, cy + ry}, colour, alpha, [=](double x, double y) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
  });
}

void polygon(Canvas& c, std::vector<std::array<double, 2>> points, Colour colour, double alpha = 1) {
  Box box{1e9, 1e9, -1e9, -1e9};
  for (const auto& [x, y] : points)
    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
  c.paint(box, colour, alpha, [points = std::move(points)](double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto& a = points[i];
      const auto& b = points[j];
      if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
    }
    return in;
  });
}

// A brush stroke through the points, `width` thick, thinning to `tip` at the end.
void stroke(Canvas& c, std::vector<std::array<double, 2>> points, double width, Colour colour, double alpha = 1,
            double tip = 1) {
  Box box{1e9, 1e9, -1e9, -1e9};
  for (const auto& [x, y] : points)
    box = {std::min(box.left, x - width), std::min(box.top, y - width), std::max(box.right, x + width),
           std::max(box.bottom, y + width)};
  c.paint(box, colour, alpha, [points = std::move(points), width, tip](double x, double y) {
    const double n = double(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const auto& a = points[i];
      const auto& b = points[i + 1];
      const double vx = b[0] - a[0], vy = b[1] - a[1];
      const double t = std::clamp(((x - a[0]) * vx + (y - a[1]) * vy) / std::max(1e-9, vx * vx + vy * vy), 0.0, 1.0);
      const double along = (i + t) / n;
      const double half = width * (1 - (1 - tip) * along) / 2;
      if (std::hypot(x - a[0] - t * vx, y - a[1] - t * vy) <= half) return true;
    }
    return false;
  });
}

struct Look {
  bool man;
  int race;
  Colour robe, robeShade, skin, ornament, wash;
  double faceWidth, shoulders, browTilt;
  int hairStyle;
  bool beard;
};

Look lookOf(const AvatarSubject& subject, Seed& seed) {
  Look look{};
  look.race = subject.race;
  look.man = subject.gender == "男" || (subject.gender != "女" && seed.unit() < 0.5);
  static constexpr std::array<std::array<Colour, 3>, 4> kRobes{{
      {{{120, 128, 130}, {96, 104, 110}, {140, 132, 118}}},  // no character: greys
      {{kJadeDeep, {79, 111, 140}, {236, 232, 220}}},        // 人族: jade, azure, white
      {{{138, 106, 68}, kGold, {150, 96, 60}}},              // 妖族: ochre, gold, fox
      {{{94, 74, 120}, {122, 58, 48}, {52, 40, 62}}},        // 魔族: violet, rust, night
  }};
  const int race = std::clamp(subject.race, 0, 3);
  look.robe = mix(kRobes[std::size_t(race)][std::size_t(seed.pick(3))], kPaper, seed.range(0, 0.15));
  look.robeShade = mix(look.robe, kInk, 0.45);
  const Colour skins[] = {{236, 220, 198}, {240, 222, 196}, {238, 216, 186}, {226, 218, 222}};
  look.skin = mix(skins[race], {214, 190, 160}, seed.range(0, 0.35));
  look.ornament = race == 3 ? kCinnabar : race == 2 ? kGold : kJade;
  look.wash = race == 3 ? kCinnabar : race == 2 ? kGold : race == 1 ? kJade : kMist;
  look.faceWidth = seed.range(12.5, 15) - (look.man ? 0 : 1);
  look.shoulders = look.man ? seed.range(38, 44) : seed.range(31, 36);
  look.browTilt = seed.range(-1.2, 2.2) + (look.man ? 0.8 : -0.4);
  look.hairStyle = seed.pick(3);
  look.beard = look.man && seed.unit() < 0.35;
  return look;
}

void paintGround(Canvas& c, const Look& look, Seed& seed) {
  c.vertical(mix(kPaper, look.wash, 0.18), kPaper);
  // The sun or moon, far hills in mist.
  c.wash(seed.range(18, 30), seed.range(18, 28), 22, look.wash, 0.35);
  std::vector<std::array<double, 2>> ridge{{0, 100}};
  const double phase = seed.range(0, 6.3), height = seed.range(5, 9);
  for (double x = 0; x <= 100; x += 4)
    ridge.push_back({x, 64 - height * std::sin(x / 17 + phase) - 3 * std::sin(x / 6 + phase * 2)});
  ridge.push_back({100, 100});
  polygon(c, ridge, kMist, 0.28);
}

void paintBody(Canvas& c, const Look& look) {
  const double w = look.shoulders;
  ellipse(c, 50, 104, w + 1.2, 31.2, kInk);  // the brush outline
  ellipse(c, 50, 104, w, 30, look.robe);
  ellipse(c, 50 - w * 0.55, 100, w * 0.35, 22, look.robeShade, 0.35);  // folds in shadow
  ellipse(c, 50 + w * 0.55, 100, w * 0.35, 22, look.robeShade, 0.35);
  // The neck, then the crossed collar, left over right.
  polygon(c, {{45, 58}, {55, 58}, {56, 76}, {44, 76}}, look.skin);
  polygon(c, {{42.5, 74}, {50, 90}, {57.5, 74}}, kPaper);
  stroke(c, {{41, 73.5}, {56, 100}}, 3.2, look.robeShade);
  stroke(c, {{59, 73.5}, {50, 89}}, 2.6, look.robeShade);
  stroke(c, {{41, 73.5}, {56, 100}}, 1.1, look.ornament, 0.9);
}

void paintBackHair(Canvas& c, const Look& look) {
  if (look.man) return;
  polygon(c, {{31, 40}, {69, 40}, {73, 84}, {62, 88}, {50, 70}, {38, 88}, {27, 84}}, kInk);
}

void paintHead(Canvas& c, const Look& look) {
  const double fw = look.faceWidth;
  ellipse(c, 50, 47, fw + 0.9, 18.9, kInk);
  ellipse(c, 50, 47, fw, 18, look.skin);
  // Hair: a cap down to a hairline that dips at the temples.
  const double rx = fw + 2.2;
  c.paint({50 - rx, 25, 50 + rx, 50}, kInk, 1, [rx](double x, double y) {
    const double dx = (x - 50) / rx, dy = (y - 41) / 16;
    return dx * dx + dy * dy <= 1 && y < 33.5 + 0.55 * std::abs(x - 50) - 0.02 * (x - 50) * (x - 50) + 2;
  });
  if (!look.man) {  // locks framing the face
    stroke(c, {{50 - fw - 0.5, 36}, {50 - fw - 1.5, 52}, {50 - fw, 64}}, 3, kInk, 1, 0.3);
    stroke(c, {{50 + fw + 0.5, 36}, {50 + fw + 1.5, 52}, {50 + fw, 64}}, 3, kInk, 1, 0.3);
  }
}

void paintHeadwear(Canvas& c, const Look& look) {
  if (look.race == 2) {  // 妖族: ears of a fox among the hair
    for (double side : {-1.0, 1.0}) {
      polygon(c, {{50 + side * 5, 29}, {50 + side * 15, 13}, {50 + side * 16, 32}}, kInk);
      polygon(c, {{50 + side * 8.5, 28}, {50 + side * 14.2, 18.5}, {50 + side * 14.5, 29}},
              mix(kCinnabar, kPaper, 0.45));
    }
  }
  if (look.race == 3) {  // 魔族: two swept horns and a mark on the brow
    for (double side : {-1.0, 1.0})
      stroke(c, {{50 + side * 8, 31}, {50 + side * 13, 21}, {50 + side * 18, 15}}, 4, {214, 204, 186}, 1, 0.15);
    polygon(c, {{50, 35.5}, {51.3, 37.5}, {50, 39.5}, {48.7, 37.5}}, kCinnabar);
  }
  if (look.man) {
    if (look.hairStyle == 2) {  // a scholar's cap
      polygon(c, {{40, 30}, {60, 30}, {57, 17}, {43, 17}}, kInk);
      stroke(c, {{36, 24}, {64, 24}}, 1.6, look.ornament);
    } else {  // a topknot with a crown and a pin
      ellipse(c, 50, 25, 6.5, 5.5, kInk);
      if (look.hairStyle == 1) polygon(c, {{44.5, 24}, {55.5, 24}, {54, 17.5}, {46, 17.5}}, kGold);
      stroke(c, {{40, 23}, {60, 21}}, 1.5, look.ornament);
    }
    return;
  }
  switch (look.hairStyle) {
    case 0:  // twin buns with ribbons
      ellipse(c, 36, 27, 7, 6.5, kInk);
      ellipse(c, 64, 27, 7, 6.5, kInk);
      stroke(c, {{30, 31}, {25, 40}}, 1.6, look.ornament, 0.9, 0.4);
      stroke(c, {{70, 31}, {75, 40}}, 1.6, look.ornament, 0.9, 0.4);
      break;
    case 1:  // a high bun, a pin and a flower
      ellipse(c, 50, 21, 9, 7, kInk);
      stroke(c, {{38, 22}, {62, 18}}, 1.4, kGold);
      ellipse(c, 60.5, 25, 2.6, 2.6, kCinnabar);
      ellipse(c, 60.5, 25, 1, 1, kGold);
      break;
    default:  // a bun to the side with a hanging tassel
      ellipse(c, 61, 25, 8, 6.5, kInk);
      stroke(c, {{67, 27}, {71, 38}}, 1.2, look.ornament, 0.9, 0.5);
      ellipse(c, 71, 39.5, 1.6, 1.6, look.ornament);
      break;
  }
}

void paintFace(Canvas& c, const Look& look) {
  const double t = look.browTilt;
  stroke(c, {{41.5, 40.5 + t * 0.4}, {46.5, 40 - t * 0.3}}, 1.4, kInk, 1, 0.5);
  stroke(c, {{58.5, 40.5 + t * 0.4}, {53.5, 40 - t * 0.3}}, 1.4, kInk, 1, 0.5);
  stroke(c, {{42, 46}, {46.5, 46.4}}, 1.5, kInk);
  stroke(c, {{58, 46}, {53.5, 46.4}}, 1.5, kInk);
  if (!look.man) {  // a flick at the outer corner, a touch of rouge
    stroke(c, {{42, 46}, {40.6, 45}}, 1, kInk);
    stroke(c, {{58, 46}, {59.4, 45}}, 1, kInk);
    c.wash(42, 52, 4, kCinnabar, 0.18);
    c.wash(58, 52, 4, kCinnabar, 0.18);
  }
  stroke(c, {{50.2, 49}, {49.3, 53.5}}, 0.9, kInkSoft, 0.55);
  stroke(c, {{47.3, 57.5}, {52.7, 57.5}}, look.man ? 1.1 : 1.6, look.man ? kInkSoft : kCinnabar, 0.9);
  if (look.beard) {
    stroke(c, {{47.5, 55.5}, {45, 58}}, 0.9, kInk, 0.9, 0.3);
    stroke(c, {{52.5, 55.5}, {55, 58}}, 0.9, kInk, 0.9, 0.3);
    stroke(c, {{50, 61}, {50, 69}}, 1.6, kInk, 0.9, 0.2);
  }
}

void paintFrame(Canvas& c, const Look& look) {
  auto ring = [&c](double inset, double width, Colour colour) {
    c.paint({0, 0, 100, 100}, colour, 1, [=](double x, double y) {
      const double d = std::min({x - inset, y - inset, 100 - inset - x, 100 - inset - y});
      return d >= 0 && d < width;
    });
  };
  ring(0, 1.6, kInk);
  ring(2.6, 0.6, mix(look.ornament, kPaper, 0.2));
}

}  // namespace

// A place nobody holds (an empty 道号): rice paper and an open brush circle.
void paintVacant(Canvas& c, const Look& look) {
  std::vector<std::array<double, 2>> circle;
  for (double a = 0.35; a < 6.0; a += 0.12)
    circle.push_back({50 + 24 * std::cos(a - 1.2), 52 + 24 * std::sin(a - 1.2)});
  stroke(c, circle, 5, kInk, 0.75, 0.25);
  paintFrame(c, look);
}

std::vector<std::uint8_t> avatarPixels(const AvatarSubject& subject, int scale) {
  Seed seed(subject.name);
  const Look look = lookOf(subject, seed);
  Canvas canvas(std::clamp(scale, 1, 4));
  paintGround(canvas, look, seed);
  if (subject.name.empty()) {
    paintVacant(canvas, look);
    return canvas.bytes();
  }
  paintBackHair(canvas, look);
  paintBody(canvas, look);
  paintHead(canvas, look);
  paintHeadwear(canvas, look);
  paintFace(canvas, look);
  paintFrame(canvas, look);
  return canvas.bytes();
}

std::string avatarPng(const AvatarSubject& subject, int scale) {
  const std::vector<std::uint8_t> pixels = avatarPixels(subject, scale);
  const int side = kAvatarSize * std::clamp(scale, 1, 4);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(side);
  image.height = static_cast<png_uint_32>(side);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

}  // namespace qinglan::zone
