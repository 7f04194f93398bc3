#include "resources/pack_render.h"

#include <QBuffer>
#include <QImageWriter>

#include "resources/forge_sounds.h"
#include "resources/ink_landscape.h"
#include "resources/interface_art.h"
#include "resources/item_icons.h"
#include "resources/portraits.h"
#include "resources/scenes.h"
#include "resources/tribulation.h"

namespace qinglan::resources {
namespace {

constexpr int kJpegQuality = 88;
// A twice-size backdrop hides its compression in four times the pixels.
constexpr int kLargeJpegQuality = 80;

const SceneStyle* findScene(const std::string& name) {
  for (const SceneStyle& scene : backdropScenes())
    if (scene.backdrop == name) return &scene;
  return nullptr;
}

std::optional<QByteArray> sound(const std::string& subject) {
  const ForgeSound which = subject == "成功"   ? ForgeSound::Success
                           : subject == "失败" ? ForgeSound::Failure
                                               : ForgeSound::Shatter;
  const auto mp3 = encodeMp3(synthesise(which), kSoundRate);
  if (!mp3) return std::nullopt;
  return QByteArray(reinterpret_cast<const char*>(mp3->data()), static_cast<qsizetype>(mp3->size()));
}

}  // namespace

std::optional<QByteArray> encodePicture(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (QByteArray(format) == "jpg") writer.setQuality(image.width() > 1500 ? kLargeJpegQuality : kJpegQuality);
  if (!writer.write(image)) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> renderEntry(const PackEntry& entry) {
  switch (entry.kind) {
    case ArtKind::Backdrop: {
      const SceneStyle* scene = findScene(entry.subject);
      if (!scene) return std::nullopt;
      return encodePicture(paintLandscape(*scene, {.scale = entry.scale}), "jpg");
    }
    case ArtKind::Tribulation: {
      const std::vector<GifFrame> frames = tribulationFrames();
      return encodeGif(frames);
    }
    case ArtKind::Glow: return encodePicture(paintGlow(entry.width), "png");
    case ArtKind::Cloud: return encodePicture(paintCloudLayer(entry.subject == "1" ? 1 : 2), "png");
    case ArtKind::Frame: return encodePicture(paintFrame(), "png");
    case ArtKind::AppIcon: return encodePicture(paintAppIcon(), "png");
    case ArtKind::ItemIcon: return encodePicture(paintItemIcon(entry.item, entry.scale), "png");
    case ArtKind::SharedIcon: return encodePicture(paintSharedBoxIcon(entry.scale), "png");
    case ArtKind::Portrait:
      return encodePicture(paintPortrait(entry.subject == "男" ? Figure::Man : Figure::Woman, entry.scale), "png");
    case ArtKind::RealmText: return QByteArray::fromStdString(entry.text);
    case ArtKind::Sound: return sound(entry.subject);
    case ArtKind::EmptyFolder: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qinglan::resources
