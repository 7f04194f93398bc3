#include <gtest/gtest.h>
#include <QAudioDecoder>
#include <QEventLoop>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

#include "pack_test_support.h"

namespace qinglan::resources {
namespace {

using test::GeneratedPack;
namespace fs = std::filesystem;

void expectEveryListedFileDecodes(GeneratedPack& pack) {
  const GenerateReport report = pack.run();
  ASSERT_TRUE(report.ok()) << report.failed.front();
  const auto entries = pack.selected();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(report.written.size(), entries.size());
  for (const PackEntry* entry : entries)
    EXPECT_EQ(test::decodeProblem(*entry, pack.file(entry->path)), "") << entry->path;
}

QImage load(const GeneratedPack& pack, const std::string& relative) {
  return QImage(QString::fromStdString(pack.file(relative).string())).convertToFormat(QImage::Format_ARGB32);
}

TEST(GeneratedPack, BackdropsDecodeAndDifferAtAGlance) {
  GeneratedPack pack({"背景/"});
  expectEveryListedFileDecodes(pack);
  // Any two scenes must differ clearly even shrunk to a thumbnail: the
  // player tells places apart by their backdrop. A scene's twice-size twin
  // is the same picture.
  auto thumb = [&pack](const std::string& path) {
    return load(pack, path).scaled(32, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  auto difference = [](const QImage& one, const QImage& other) {
    double sum = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 32; ++x) {
        const QRgb p = one.pixel(x, y), q = other.pixel(x, y);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
      }
    return sum / (32 * 24 * 3);
  };
  std::vector<std::pair<std::string, QImage>> thumbs;
  int twins = 0;
  for (const PackEntry* entry : pack.selected()) {
    if (entry->kind != ArtKind::Backdrop) continue;
    if (entry->scale == 1) {
      thumbs.emplace_back(entry->path, thumb(entry->path));
      continue;
    }
    ++twins;
    const std::string single = entry->path.substr(0, entry->path.find("@2x")) + ".jpg";
    EXPECT_LT(difference(thumb(entry->path), thumb(single)), 2.0) << entry->path;
  }
  ASSERT_GT(thumbs.size(), 40u);
  EXPECT_EQ(twins, static_cast<int>(thumbs.size()));
  for (std::size_t a = 0; a < thumbs.size(); ++a)
    for (std::size_t b = a + 1; b < thumbs.size(); ++b)
      EXPECT_GT(difference(thumbs[a].second, thumbs[b].second), 5.0) << thumbs[a].first << " vs " << thumbs[b].first;
}

TEST(GeneratedPack, CloudsWrapAtTheJumpAndTheFrameIsOpenInside) {
  GeneratedPack pack({"界面/"});
  expectEveryListedFileDecodes(pack);
  for (const char* layer : {"界面/云1.png", "界面/云2.png"}) {
    const QImage clouds = load(pack, layer);
    ASSERT_EQ(clouds.width(), 3072) << layer;
    // The window jumps from -2048 back to 0: columns 0..1023 must be 2048..3071.
    int mismatches = 0, clear = 0, dense = 0;
    for (int y = 0; y < clouds.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(clouds.constScanLine(y));
      for (int x = 0; x < 1024; ++x) mismatches += line[x] != line[x + 2048];
      for (int x = 0; x < clouds.width(); ++x) {
        clear += qAlpha(line[x]) == 0;
        dense += qAlpha(line[x]) > 100;
      }
    }
    EXPECT_EQ(mismatches, 0) << layer;
    EXPECT_GT(clear, clouds.width() * clouds.height() / 3) << layer << ": clouds must leave the scene visible";
    EXPECT_GT(dense, 10000) << layer << ": no cloud to see";
  }
  const QImage frame = load(pack, "界面/边框.png");
  EXPECT_EQ(qAlpha(frame.pixel(512, 384)), 0);
  EXPECT_EQ(qAlpha(frame.pixel(300, 600)), 0);
  EXPECT_GT(qAlpha(frame.pixel(512, 2)), 200);  // title bar
  EXPECT_GT(qAlpha(frame.pixel(2, 400)), 200);  // left edge
  EXPECT_GT(qAlpha(frame.pixel(1021, 400)), 200);
}

TEST(GeneratedPack, IconsAndPortraitsDecode) {
  GeneratedPack pack({"图标/", "立绘/"});
  expectEveryListedFileDecodes(pack);
  // One icon per catalogue item, plus the shared box, each with its twice-size twin.
  std::size_t icons = 0;
  for (const PackEntry* entry : pack.selected()) icons += entry->kind == ArtKind::ItemIcon && entry->scale == 1;
  EXPECT_EQ(icons, pack.inputs.items.size());
  for (const PackEntry* entry : pack.selected())
    if (entry->scale == 1) {
      EXPECT_TRUE(fs::exists(pack.file(twicePath(entry->path)))) << entry->path;
    }
  // Rarity shows in the colour: the same item at another rarity looks different.
  PackInputs twins;
  twins.items = {{"1", "剑", "2", 0, "武器"}, {"2", "剑", "2", 4, "武器"}};
  GeneratedPack pair({"图标/1.png", "图标/2.png"}, twins);
  ASSERT_TRUE(pair.run().ok());
  EXPECT_NE(load(pair, "图标/1.png"), load(pair, "图标/2.png"));
}

TEST(GeneratedPack, RealmFilesMatchTheZoneLevelsLineByLine) {
  GeneratedPack pack({"描述/"});
  expectEveryListedFileDecodes(pack);
  const QJsonObject table = QJsonDocument::fromJson(test::readBytes(test::kFixtures / "realms.json")).object();
  const int levels = static_cast<int>(table["thresholds"].toArray().size());
  for (const QString& race : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
    const QString text = QString::fromUtf8(test::readBytes(pack.file("描述/" + race.toStdString() + ".txt")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const QJsonArray names = table["races"][race].toArray();
    ASSERT_EQ(lines.size(), levels) << race.toStdString();
    for (int level = 1; level <= levels; ++level)
      EXPECT_EQ(lines[level - 1], names[level - 1].toString()) << "race " << race.toStdString() << " level " << level;
  }
}

// Seconds of sound the media backend decodes from the file; negative on an error.
double decodedSeconds(const std::filesystem::path& file) {
  QAudioDecoder decoder;
  qint64 frames = 0;
  int rate = 0;
  bool failed = false;
  QEventLoop loop;
  QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] {
    const QAudioBuffer buffer = decoder.read();
    frames += buffer.frameCount();
    rate = buffer.format().sampleRate();
  });
  QObject::connect(&decoder, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
  QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), [&] {
    failed = true;
    loop.quit();
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&] {
    failed = true;
    loop.quit();
  });
  decoder.setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  decoder.start();
  deadline.start(20000);
  if (decoder.isDecoding() || !failed) loop.exec();
  return failed || rate == 0 ? -1 : static_cast<double>(frames) / rate;
}

TEST(GeneratedPack, ForgeSoundsAreShortMp3s) {
  GeneratedPack pack({"音效/"});
  expectEveryListedFileDecodes(pack);
  for (const PackEntry* entry : pack.selected()) {
    const double seconds = decodedSeconds(pack.file(entry->path));
    EXPECT_GT(seconds, 0.2) << entry->path;
    EXPECT_LT(seconds, 1.5) << entry->path;
  }
  // Three different sounds, not one file three times.
  EXPECT_NE(test::readBytes(pack.file("音效/强化_成功.mp3")), test::readBytes(pack.file("音效/强化_失败.mp3")));
  EXPECT_NE(test::readBytes(pack.file("音效/强化_失败.mp3")), test::readBytes(pack.file("音效/强化_损毁.mp3")));
}

TEST(GeneratedPack, BattleRecordFolderStartsEmpty) {
  GeneratedPack pack({"数据/"});
  expectEveryListedFileDecodes(pack);
}

TEST(Mp3Scan, RejectsWhatIsNotAFrameRun) {
  EXPECT_FALSE(test::scanMp3(QByteArray()).clean);
  EXPECT_FALSE(test::scanMp3(QByteArray("RIFF....WAVEfmt ")).clean);
  QByteArray truncated(4, '\0');
  truncated[0] = char(0xff);
  truncated[1] = char(0xfb);  // MPEG-1 layer III
  truncated[2] = char(0x70);  // 96 kbit/s, 44.1 kHz: a 313-byte frame
  EXPECT_FALSE(test::scanMp3(truncated).clean);
  truncated.append(309, '\0');
  EXPECT_TRUE(test::scanMp3(truncated).clean);
}

}  // namespace
}  // namespace qinglan::resources
