#include "ui/image_decode.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/picture_box.h"
#include "ui/resource_paths.h"

namespace qinglan {
namespace {

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QImage sample() {
  QImage image(7, 5, QImage::Format_ARGB32);
  image.fill(QColor(0x5f, 0xa8, 0x9a));
  image.setPixelColor(0, 0, QColor(255, 0, 0, 128));
  image.setPixelColor(6, 4, QColor(0, 0, 255));
  return image;
}

// Two frames of one pixel, looping: the smallest animated GIF.
QByteArray animatedGif() {
  QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00", 19);
  gif += QByteArray("!\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  const QByteArray frame("!\xf9\x04\x00\x0a\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00", 26);
  gif += frame;
  gif += frame;
  gif += ';';
  return gif;
}

TEST(DecodeImage, PngKeepsPixelsAndAlpha) {
  const QImage decoded = decodeImage(encoded(sample(), "PNG"));
  ASSERT_EQ(decoded.size(), QSize(7, 5));
  EXPECT_EQ(decoded.pixelColor(3, 2), QColor(0x5f, 0xa8, 0x9a));
  EXPECT_EQ(decoded.pixelColor(6, 4), QColor(0, 0, 255));
  EXPECT_NEAR(decoded.pixelColor(0, 0).alpha(), 128, 1);
}

TEST(DecodeImage, JpegDecodesToItsSize) {
  QImage big(64, 48, QImage::Format_RGB32);
  big.fill(QColor(200, 30, 40));
  const QImage decoded = decodeImage(encoded(big, "JPEG"));
  ASSERT_EQ(decoded.size(), QSize(64, 48));
  const QColor c = decoded.pixelColor(32, 24);
  EXPECT_NEAR(c.red(), 200, 6);
  EXPECT_NEAR(c.green(), 30, 6);
  EXPECT_NEAR(c.blue(), 40, 6);
}

TEST(DecodeImage, BadBytesGiveAnEmptyImage) {
  const QByteArray png = encoded(sample(), "PNG");
  const QByteArray jpeg = encoded(QImage(32, 32, QImage::Format_RGB32), "JPEG");
  const QByteArray cases[] = {
      QByteArray(),  QByteArray("not a picture"),           png.left(png.size() / 2), png.left(12),
      jpeg.left(40), QByteArray("\xff\xd8\xff\x00\x00", 5),
  };
  for (const auto& bytes : cases) EXPECT_TRUE(decodeImage(bytes).isNull()) << bytes.size();
}

TEST(DecodeImage, AbsurdDimensionsAreRefused) {
  // A PNG header announcing 60000 x 60000 pixels.
  QByteArray png = encoded(QImage(1, 1, QImage::Format_RGB32), "PNG");
  png[16] = 0;
  png[17] = 0;
  png[18] = char(0xEA);
  png[19] = 0x60;
  png[20] = 0;
  png[21] = 0;
  png[22] = char(0xEA);
  png[23] = 0x60;
  EXPECT_TRUE(decodeImage(png).isNull());
}

TEST(ResourceFiles, PathsAndMissingFiles) {
  QTemporaryDir run;
  ASSERT_TRUE(QDir(run.path()).mkpath("资源/背景"));
  QFile file(run.filePath("资源/背景/背景_1.jpg"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(encoded(QImage(8, 8, QImage::Format_RGB32), "JPEG"));
  file.close();

  EXPECT_EQ(normalizedResourcePath("\\资源\\背景\\背景_1.jpg"), "资源/背景/背景_1.jpg");
  EXPECT_EQ(normalizedResourcePath("/资源/音效/强化_成功.mp3"), "资源/音效/强化_成功.mp3");
  EXPECT_EQ(ResourcePaths::ordinaryBackdrop(2), "资源/背景/背景_2.jpg");
  EXPECT_EQ(ResourcePaths::backdrop("渡劫_背景", true), "资源/背景/渡劫_背景.gif");

  ResourcePaths paths(run.path());
  EXPECT_TRUE(paths.exists("\\资源\\背景\\背景_1.jpg"));
  EXPECT_EQ(loadResourceImage(run.path(), "资源/背景/背景_1.jpg").size(), QSize(8, 8));
  EXPECT_TRUE(loadResourceImage(run.path(), "资源/背景/背景_9.jpg").isNull());
  EXPECT_TRUE(paths.read("资源/描述/1.txt").isEmpty());
}

TEST(ResourceFiles, AHiDpiScreenTakesTheTwiceSizeTwinAtTheUsualSize) {
  EXPECT_EQ(twicePath(QStringLiteral("资源/背景/龙_背景.jpg")), QStringLiteral("资源/背景/龙_背景@2x.jpg"));
  EXPECT_EQ(twicePath(QStringLiteral("a.b/name")), QStringLiteral("a.b/name@2x"));
  QTemporaryDir dir;
  const QString single = dir.filePath(QStringLiteral("icon.png"));
  QImage small(10, 8, QImage::Format_ARGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(small.save(single));

  struct Case {
    const char* what;
    qreal screen;
    bool twinPresent;
    QSize pixels;
    qreal ratio;
  };
  const Case cases[] = {
      {"an ordinary screen keeps the usual file", 1.0, true, {10, 8}, 1.0},
      {"a HiDPI screen takes the twin", 2.0, true, {20, 16}, 2.0},
      {"a HiDPI screen without a twin keeps the usual file", 2.0, false, {10, 8}, 1.0},
  };
  for (const Case& c : cases) {
    QFile::remove(twicePath(single));
    if (c.twinPresent) {
      QImage large(20, 16, QImage::Format_ARGB32);
      large.fill(Qt::blue);
      ASSERT_TRUE(large.save(twicePath(single)));
    }
    const QImage loaded = loadPictureFile(single, c.screen);
    EXPECT_EQ(loaded.size(), c.pixels) << c.what;
    EXPECT_EQ(loaded.devicePixelRatio(), c.ratio) << c.what;
    EXPECT_EQ(loaded.deviceIndependentSize().toSize(), QSize(10, 8)) << c.what;  // laid out alike
  }
  EXPECT_TRUE(loadPictureFile(dir.filePath(QStringLiteral("missing.png")), 2.0).isNull());
}

TEST(PictureBoxControl, OpacityIsClampedAndPicturesLoad) {
  QTemporaryDir dir;
  PictureBox box;
  box.resize(10, 10);
  box.setOpacity(300);
  EXPECT_EQ(box.opacity(), 255);
  box.setOpacity(-5);
  EXPECT_EQ(box.opacity(), 0);

  EXPECT_FALSE(box.setPictureFile(dir.filePath("missing.png")));
  EXPECT_FALSE(box.hasPicture());

  QFile gif(dir.filePath("渡劫_背景.gif"));
  ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
  gif.write(animatedGif());
  gif.close();
  EXPECT_TRUE(box.setPictureFile(gif.fileName()));
  EXPECT_TRUE(box.isAnimated());

  QFile png(dir.filePath("光效.png"));
  ASSERT_TRUE(png.open(QIODevice::WriteOnly));
  png.write(encoded(sample(), "PNG"));
  png.close();
  EXPECT_TRUE(box.setPictureFile(png.fileName()));
  EXPECT_FALSE(box.isAnimated());
  EXPECT_EQ(box.picture().size(), QSize(7, 5));
}

}  // namespace
}  // namespace qinglan
