#include "pack_test_support.h"

#include <QFile>
#include <QImageReader>
#include <QStringDecoder>

namespace qinglan::resources::test {

PackInputs fixtureInputs() {
  PackInputs inputs;
  inputs.items = *loadItemCatalogue(kFixtures / "items.json").value;
  inputs.realms = *loadRealmTable(kFixtures / "realms.json").value;
  return inputs;
}

QByteArray readBytes(const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

GeneratedPack::GeneratedPack(std::vector<std::string> onlyParts, PackInputs packInputs)
    : root(std::filesystem::path(dir.path().toStdString()) / "资源"),
      inputs(std::move(packInputs)),
      manifest(packManifest(inputs)),
      only(std::move(onlyParts)) {}

GenerateReport GeneratedPack::run(bool force, const std::string& digest) {
  GenerateOptions options;
  options.outDir = root;
  options.only = only;
  options.force = force;
  options.generatorDigest = digest;
  return generatePack(manifest, options);
}

std::vector<const PackEntry*> GeneratedPack::selected() const {
  std::vector<const PackEntry*> out;
  for (const PackEntry& entry : manifest)
    if (selectedByOnly(entry.path, only)) out.push_back(&entry);
  return out;
}

Mp3Scan scanMp3(const QByteArray& bytes) {
  static constexpr int kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static constexpr int kRates[4] = {44100, 48000, 32000, 0};
  Mp3Scan scan;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  std::size_t i = 0;
  if (size >= 10 && bytes.startsWith("ID3"))
    i = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
  while (i + 4 <= size) {
    const bool sync = b[i] == 0xff && (b[i + 1] & 0xe0) == 0xe0;
    const bool mpeg1Layer3 = ((b[i + 1] >> 3) & 3) == 3 && ((b[i + 1] >> 1) & 3) == 1;
    const int kbps = kKbps[b[i + 2] >> 4];
    const int rate = kRates[(b[i + 2] >> 2) & 3];
    if (!sync || !mpeg1Layer3 || kbps == 0 || rate == 0) return scan;
    const std::size_t length = 144 * kbps * 1000 / rate + ((b[i + 2] >> 1) & 1);
    if (i + length > size) return scan;
    ++scan.frames;
    scan.seconds += 1152.0 / rate;
    i += length;
  }
  scan.clean = i == size && scan.frames > 0;
  return scan;
}

std::string decodeProblem(const PackEntry& entry, const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (entry.kind == ArtKind::EmptyFolder) {
    if (!fs::is_directory(file, error)) return "no folder";
    return fs::is_empty(file, error) ? "" : "folder not empty";
  }
  if (!fs::is_regular_file(file, error)) return "missing";
  const QByteArray bytes = readBytes(file);
  switch (entry.kind) {
    case ArtKind::Sound: {
      const Mp3Scan scan = scanMp3(bytes);
      if (!scan.clean) return "not a clean run of MPEG-1 layer III frames";
      if (scan.seconds < 0.2 || scan.seconds > 1.5) return "lasts " + std::to_string(scan.seconds) + " s";
      return "";
    }
    case ArtKind::RealmText: {
      QStringDecoder utf8(QStringDecoder::Utf8);
      const QString text = utf8.decode(bytes);
      if (utf8.hasError()) return "not UTF-8";
      if (bytes.count('\n') != bytes.count("\r\n")) return "a line ends without CR LF";
      return text.isEmpty() ? "empty" : "";
    }
    case ArtKind::Tribulation: {
      QImageReader reader(QString::fromStdString(file.string()));
      if (!reader.supportsAnimation()) return "not animated";
      int frames = 0;
      QImage frame;
      while (reader.read(&frame)) {
        if (frame.size() != QSize(entry.width, entry.height)) return "frame of the wrong size";
        ++frames;
      }
      return frames >= 12 && frames <= 20 ? "" : std::to_string(frames) + " frames";
    }
    default: {
      QImageReader reader(QString::fromStdString(file.string()));
      const QImage image = reader.read();
      if (image.isNull()) return "does not decode: " + reader.errorString().toStdString();
      if (image.size() != QSize(entry.width, entry.height))
        return "is " + std::to_string(image.width()) + "x" + std::to_string(image.height());
      const bool wantsAlpha = entry.kind != ArtKind::Backdrop;
      if (wantsAlpha && !image.hasAlphaChannel()) return "has no transparency";
      return "";
    }
  }
}

}  // namespace qinglan::resources::test
