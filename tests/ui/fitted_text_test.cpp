#include "ui/fitted_text.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLabel>

namespace qinglan {
namespace {

QFontMetrics metrics() {
  QFont font;
  font.setPixelSize(14);
  return QFontMetrics(font);
}

TEST(FittedText, LongOutsideTextIsCutToWhatTheAreaCanHold) {
  const QString huge(5000, QChar(u'灵'));
  struct Case {
    QString text;
    QSize area;
    qsizetype longest;  // characters at most
  };
  const auto lines = [](int height) { return height / metrics().lineSpacing() + 1; };
  const Case cases[] = {
      {QStringLiteral("道友"), {100, 24}, 2},  // short: as it is
      {huge, {100, 1}, 51},                    // one line of 2-px glyphs
      {huge, {100, 48}, 51 * lines(48)},       // each line counts
      {huge, {}, 5000},                        // no size yet: nothing to fit to
  };
  for (const auto& c : cases) {
    const QString fitted = fittedText(c.text, metrics(), c.area);
    EXPECT_LE(fitted.size(), c.longest) << c.area.width() << "x" << c.area.height();
    EXPECT_TRUE(c.text.startsWith(fitted));
    if (c.text.size() <= c.longest) {
      EXPECT_EQ(fitted, c.text);
    }
  }
}

TEST(FittedText, NeverCutsACharacterInHalf) {
  const QString face = QString::fromUcs4(U"😀");
  ASSERT_EQ(face.size(), 2);
  QString text = QStringLiteral("a") + face.repeated(100);  // the cut falls inside a pair
  const QString fitted = wholeCharactersLeft(text, 4);
  EXPECT_EQ(fitted, QStringLiteral("a") + face);
  EXPECT_EQ(wholeCharactersLeft(text, 0), QString());
  EXPECT_EQ(wholeCharactersLeft(text, 1000), text);
}

TEST(FittedText, AnOverlongLineEndsInAnEllipsisWithinItsWidth) {
  const QString name = QString(3000, QChar(u'剑'));
  const QString line = fittedLine(name, metrics(), 80);
  EXPECT_TRUE(line.endsWith(QStringLiteral("…")));
  EXPECT_LE(metrics().horizontalAdvance(line), 80);
  EXPECT_EQ(fittedLine(QStringLiteral("队员"), metrics(), 80), QStringLiteral("队员"));
}

TEST(FittedText, ALabelTakesOnlyWhatItsSizeHolds) {
  QLabel label;
  label.resize(120, 40);
  setFittedText(label, QString(10000, QChar(u'x')));
  EXPECT_LT(label.text().size(), 10000);
  EXPECT_GT(label.text().size(), 0);
}

TEST(FittedText, AFittedLabelPaintsWithoutLosingItsText) {
  FittedLabel label;
  label.resize(120, 28);
  label.setWordWrap(true);
  const QString name(100000, QChar(u'道'));
  label.setText(name);
  QImage picture(label.size(), QImage::Format_ARGB32);
  picture.fill(Qt::white);
  label.render(&picture);
  EXPECT_EQ(label.text(), name);  // read back by other windows: stays whole
  bool inked = false;
  for (int y = 0; y < picture.height() && !inked; ++y)
    for (int x = 0; x < picture.width() && !inked; ++x) inked = picture.pixel(x, y) != QColor(Qt::white).rgb();
  EXPECT_TRUE(inked);
}

}  // namespace
}  // namespace qinglan
