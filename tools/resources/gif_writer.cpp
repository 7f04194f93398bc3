#include "resources/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>

#include "ui/palette.h"

namespace qinglan::resources {
namespace {

constexpr int kTransparent = 255;

QRgb toRgb(palette::Rgb c) { return qRgb(c.r, c.g, c.b); }

QRgb lerp(QRgb a, QRgb b, double t) {
  auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
  return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)));
}

// Nearest palette index for every colour at 5 bits per channel.
class ColourMap {
 public:
  explicit ColourMap(const std::vector<QRgb>& colours) : table_(32 * 32 * 32) {
    for (int r = 0; r < 32; ++r)
      for (int g = 0; g < 32; ++g)
        for (int b = 0; b < 32; ++b) {
          const int cr = r * 8 + 4, cg = g * 8 + 4, cb = b * 8 + 4;
          int best = 0;
          long bestDistance = -1;
          for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
            const long dr = qRed(colours[i]) - cr, dg = qGreen(colours[i]) - cg, db = qBlue(colours[i]) - cb;
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestDistance < 0 || d < bestDistance) {
              bestDistance = d;
              best = i;
            }
          }
          table_[static_cast<std::size_t>((r << 10) | (g << 5) | b)] = static_cast<GifByteType>(best);
        }
  }
  GifByteType at(int r, int g, int b) const {
    return table_[static_cast<std::size_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))];
  }

 private:
  std::vector<GifByteType> table_;
};

// A 4 × 4 ordered dither keeps the sky's gradients from banding; being tied
// to the position it leaves still areas identical between frames.
constexpr std::array<int, 16> kBayer = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

std::vector<GifByteType> quantise(const QImage& image, const ColourMap& map) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::vector<GifByteType> out(static_cast<std::size_t>(rgb.width()) * rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      const int d = kBayer[static_cast<std::size_t>((y & 3) * 4 + (x & 3))] - 8;  // -8..7
      auto c = [d](int v) { return std::clamp(v + d, 0, 255); };
      out[static_cast<std::size_t>(y) * rgb.width() + x] =
          map.at(c(qRed(line[x])), c(qGreen(line[x])), c(qBlue(line[x])));
    }
  }
  return out;
}

int writeToArray(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
  }
};

bool putLoopExtension(GifFileType* gif) {
  static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kForever[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kNetscape, kNetscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kForever, kForever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool putFrame(GifFileType* gif, const std::vector<GifByteType>& pixels, int width, QRect box, int delay,
              bool transparent) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delay;
  control.TransparentColor = transparent ? kTransparent : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK) return false;
  if (EGifPutImageDesc(gif, box.x(), box.y(), box.width(), box.height(), false, nullptr) != GIF_OK) return false;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    auto* row = const_cast<GifByteType*>(pixels.data() + static_cast<std::size_t>(y) * width + box.x());
    if (EGifPutLine(gif, row, box.width()) != GIF_OK) return false;
  }
  return true;
}

}  // namespace

std::vector<QRgb> inkGifPalette() {
  using namespace palette;
  struct Ramp {
    std::vector<Rgb> stops;
    int steps;
  };
  const Ramp ramps[] = {
      {{kInk, kInkSoft, kInkMist, kMist, {0xff, 0xff, 0xff}}, 64},
      {{kInk, kJadeDeep, kJade, kJadeLight, kMist}, 48},
      {{kInk, kCinnabar, kGold, kPaper}, 40},
      {{kInkSoft, kPaperDim, kPaper}, 24},
      {{kInkMist, kJadeLight, kPaper}, 24},
      {{{0x0e, 0x15, 0x18}, kInk, kJadeDeep}, 16},
      {{kInkMist, kGold, kMist}, 16},
      {{kInkSoft, kJade, kPaperDim}, 23},
  };
  std::vector<QRgb> colours;
  for (const Ramp& ramp : ramps) {
    const int segments = static_cast<int>(ramp.stops.size()) - 1;
    for (int i = 0; i < ramp.steps; ++i) {
      const double t = static_cast<double>(i) / (ramp.steps - 1) * segments;
      const int s = std::min(static_cast<int>(t), segments - 1);
      colours.push_back(lerp(toRgb(ramp.stops[static_cast<std::size_t>(s)]),
                             toRgb(ramp.stops[static_cast<std::size_t>(s + 1)]), t - s));
    }
  }
  colours.resize(255, qRgb(0, 0, 0));
  return colours;
}

std::optional<QByteArray> encodeGif(std::span<const GifFrame> frames) {
  if (frames.empty()) return std::nullopt;
  const int width = frames.front().image.width();
  const int height = frames.front().image.height();
  std::vector<QRgb> colours = inkGifPalette();
  static const ColourMap map(colours);

  QByteArray bytes;
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, writeToArray, &error));
  if (!gif) return std::nullopt;
  EGifSetGifVersion(gif.get(), true);
  std::array<GifColorType, 256> entries{};
  for (std::size_t i = 0; i < colours.size(); ++i)
    entries[i] = {static_cast<GifByteType>(qRed(colours[i])), static_cast<GifByteType>(qGreen(colours[i])),
                  static_cast<GifByteType>(qBlue(colours[i]))};
  ColorMapObject* colourMap = GifMakeMapObject(256, entries.data());
  const bool screen = EGifPutScreenDesc(gif.get(), width, height, 8, 0, colourMap) == GIF_OK;
  GifFreeMapObject(colourMap);
  if (!screen || !putLoopExtension(gif.get())) return std::nullopt;

  std::vector<GifByteType> previous;
  for (const GifFrame& frame : frames) {
    if (frame.image.width() != width || frame.image.height() != height) return std::nullopt;
    std::vector<GifByteType> pixels = quantise(frame.image, map);
    QRect box(0, 0, width, height);
    bool transparent = false;
    if (!previous.empty()) {
      // Keep only the rectangle that changed, unchanged pixels inside it see-through.
      int left = width, top = height, right = -1, bottom = -1;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * width + x;
          if (pixels[i] == previous[i]) continue;
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      box = right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
      std::vector<GifByteType> delta = pixels;
      for (std::size_t i = 0; i < delta.size(); ++i)
        if (delta[i] == previous[i]) delta[i] = kTransparent;
      transparent = true;
      if (!putFrame(gif.get(), delta, width, box, frame.delayCentiseconds, transparent)) return std::nullopt;
    } else if (!putFrame(gif.get(), pixels, width, box, frame.delayCentiseconds, transparent)) {
      return std::nullopt;
    }
    previous = std::move(pixels);
  }
  GifFileType* raw = gif.release();
  if (EGifCloseFile(raw, &error) != GIF_OK) return std::nullopt;
  return bytes;
}

}  // namespace qinglan::resources
