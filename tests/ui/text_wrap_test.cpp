#include "ui/text_wrap.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace qinglan {
namespace {

// Every character one unit wide.
int characters(const QString& text) { return static_cast<int>(text.size()); }

struct WrapCase {
  const char* what;
  const char* text;
  int width;
  QStringList lines;
};

TEST(WrapPhrases, ChineseBreaksAtPhrasesAndKeepsNumbersWhole) {
  const WrapCase cases[] = {
      {"short text stays one line", "交易找我担保就对了~", 12, {"交易找我担保就对了~"}},
      {"a lone last character takes its neighbour",
       "桃木削成的长剑，初入仙途者的第一件兵器。",
       18,
       {"桃木削成的长剑，初入仙途者的第一件", "兵器。"}},
      {"no lone character without punctuation either", "一二三四五六", 5, {"一二三四", "五六"}},
      {"a number keeps its unit", "花费100灵石修理", 5, {"花费", "100灵石", "修理"}},
      {"a number keeps the word it counts", "获得灵石1000", 6, {"获得", "灵石1000"}},
      {"a fraction is one piece", "耐久恢复至100/100。", 8, {"耐久恢复至", "100/100。"}},
      {"after the comma when the line stays two thirds full",
       "春眠不觉晓，处处闻啼鸟。",
       8,
       {"春眠不觉晓，", "处处闻啼鸟。"}},
      {"between characters when the phrase ends too early",
       "你好，今天天气很好我们一起去",
       10,
       {"你好，今天天气很好我", "们一起去"}},
      {"closing punctuation never starts a line", "一二三四五，六七", 5, {"一二三四", "五，六七"}},
      {"an opening bracket never ends a line", "一二三（四五）", 4, {"一二三", "（四五）"}},
      {"Latin words break at spaces", "hello world", 7, {"hello", "world"}},
      {"the text's own breaks are kept", "名称：青锋剑\n武学：15", 20, {"名称：青锋剑", "武学：15"}},
      {"a number longer than a line is cut", "1234567890", 4, {"1234", "5678", "90"}},
      {"an empty text is one empty line", "", 10, {""}},
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(wrapPhrases(QString::fromUtf8(c.text), c.width, characters), c.lines) << c.what;
  }
}

TEST(WrapPhrases, ALabelGetsLinesThatFitItsWidth) {
  QLabel label;
  label.setFixedWidth(120);
  setWrappedText(label, QStringLiteral("修理完成！花费2灵石，青锋剑耐久恢复至100/100。"));
  const QFontMetrics metrics(label.font());
  const QStringList lines = label.text().split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 2);
  for (const QString& line : lines) {
    EXPECT_LE(metrics.horizontalAdvance(line), 120) << line.toStdString();
    EXPECT_FALSE(line.startsWith(QStringLiteral("石")) || line.endsWith(QStringLiteral("灵"))) << line.toStdString();
  }
}

}  // namespace
}  // namespace qinglan
