#include "ui/sparse_picture.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

#include "ui/picture_box.h"

namespace qinglan {
namespace {

// Soft puffs on a transparent ground, like a cloud layer; with a period,
// columns x and x + period are the same.
QImage puffs(QSize size, int period = 0) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const int repeat = period > 0 ? period : size.width() * 4;
  for (int shift = -repeat; shift < size.width(); shift += repeat) {
    for (const QPoint at : {QPoint(70, 60), QPoint(301, 190), QPoint(period > 0 ? period - 20 : 500, 120)}) {
      QRadialGradient g(at + QPoint(shift, 0), 45);
      g.setColorAt(0, QColor(230, 240, 235, 200));
      g.setColorAt(1, QColor(120, 160, 150, 0));
      p.setBrush(g);
      p.drawEllipse(at + QPoint(shift, 0), 45, 30);
    }
  }
  return image;
}

QImage drawn(const SparsePicture& sparse, QRect area) {
  QImage out(sparse.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(QColor(10, 20, 30));
  QPainter p(&out);
  p.setClipRect(area);  // as a paint event's clip
  p.setOpacity(0.6);
  sparse.draw(p, area);
  return out;
}

QImage drawnWhole(const QImage& picture, QRect area) {
  QImage out(picture.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(QColor(10, 20, 30));
  QPainter p(&out);
  p.setClipRect(area);
  p.setOpacity(0.6);
  p.drawImage(0, 0, picture);
  return out;
}

TEST(SparsePicture, DrawsTheSamePixelsAsTheWholePicture) {
  struct Case {
    const char* what;
    QSize size;
    int period;
    int usePeriod;
  } cases[] = {
      {"whole blocks", {640, 320}, 0, 0},
      {"partial blocks at the edges", {613, 301}, 0, 0},
      {"repeating every 384 columns", {576, 320}, 384, 384},
      {"a period the columns do not keep", {640, 320}, 0, 384},
      {"a period of part blocks", {600, 320}, 390, 390},
  };
  for (const Case& c : cases) {
    const QImage picture = puffs(c.size, c.period);
    const auto sparse = SparsePicture::from(picture, c.usePeriod);
    ASSERT_TRUE(sparse) << c.what;
    EXPECT_EQ(sparse->toImage(), picture) << c.what;
    for (const QRect area :
         {QRect(QPoint(0, 0), c.size), QRect(250, 100, 333, 77), QRect(c.size.width() - 40, 0, 80, 30)})
      EXPECT_EQ(drawn(*sparse, area), drawnWhole(picture, area)) << c.what;
    EXPECT_LT(sparse->heldBytes() * 2, qint64(c.size.width()) * c.size.height() * 4) << c.what;
    // A tick repaints only the held region: a pixel outside it would leave a trail.
    const QRegion held = sparse->heldRegion();
    EXPECT_TRUE(QRegion(QRect(QPoint(0, 0), c.size)).contains(held.boundingRect())) << c.what;
    int outside = 0;
    for (int y = 0; y < c.size.height(); ++y)
      for (int x = 0; x < c.size.width(); ++x)
        if (qAlpha(picture.pixel(x, y)) != 0 && !held.contains(QPoint(x, y))) ++outside;
    EXPECT_EQ(outside, 0) << c.what;
    qint64 heldArea = 0;
    for (const QRect& r : held) heldArea += qint64(r.width()) * r.height();
    EXPECT_LT(heldArea * 2, qint64(c.size.width()) * c.size.height()) << c.what;
  }
  // One period kept: less than the picture without one.
  const QImage repeating = puffs({576, 320}, 384);
  EXPECT_LT(SparsePicture::from(repeating, 384)->heldBytes(), SparsePicture::from(repeating)->heldBytes());
  // Asked for a shorter period than the picture has: the first multiple that holds.
  const auto doubled = SparsePicture::from(repeating, 192);
  ASSERT_TRUE(doubled);
  EXPECT_EQ(doubled->heldBytes(), SparsePicture::from(repeating, 384)->heldBytes());
  EXPECT_EQ(doubled->toImage(), repeating);
}

TEST(SparsePicture, PicturesMostlyCoveredStayWhole) {
  QImage opaque(400, 300, QImage::Format_RGB32);
  opaque.fill(Qt::darkCyan);
  EXPECT_FALSE(SparsePicture::from(opaque));
  QImage covered(400, 300, QImage::Format_ARGB32_Premultiplied);
  covered.fill(QColor(0, 0, 0, 1));
  EXPECT_FALSE(SparsePicture::from(covered));
  EXPECT_FALSE(SparsePicture::from(QImage()));
}

TEST(SparsePicture, APictureBoxShowsItUnchanged) {
  const QImage picture = puffs({768, 320}, 256);
  QWidget window;
  window.resize(640, 320);
  auto* box = new PictureBox(&window);
  box->setGeometry(-100, 0, 768, 320);
  box->setFit(PictureBox::Fit::Original);
  box->setRepeatWidth(256);
  box->setOpacity(180);
  box->setPicture(QImage(picture));
  window.show();
  EXPECT_TRUE(box->hasPicture());
  EXPECT_EQ(box->picture(), picture);

  QImage shown(box->size(), QImage::Format_ARGB32_Premultiplied);
  shown.fill(Qt::black);
  box->render(&shown, QPoint(), QRegion(), {});  // the picture alone, no window background
  QImage expected(box->size(), QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::black);
  {
    QPainter p(&expected);
    p.setOpacity(180 / 255.0);
    p.drawImage(0, 0, picture);
  }
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace qinglan
