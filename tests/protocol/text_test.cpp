#include <gtest/gtest.h>
#include <iconv.h>

#include <climits>
#include <optional>

#include "protocol/random.h"
#include "protocol/text.h"

namespace qinglan {
namespace {

TEST(GbkText, RoundTripsChineseAndAscii) {
  std::string utf8 = "青岚录 abc 123，道友！";
  std::string gbk = utf8ToGbk(utf8);
  EXPECT_EQ(gbk.substr(0, 2), "\xC7\xE0");  // 青
  EXPECT_EQ(gbkToUtf8(gbk), utf8);
  EXPECT_EQ(gbkLength(utf8), gbk.size());
}

TEST(GbkText, UnmappableAndInvalidBecomeQuestionMarks) {
  struct Case {
    std::string input;
    std::string expected;
  } cases[] = {
      {"a😀b", "a?b"},  // no GBK form
      {"a\xFF"
       "b",
       "a?b"},                // invalid UTF-8 byte
      {"가中", "?\xD6\xD0"},  // Hangul has no GBK form
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToGbk(c.input), c.expected) << c.input;
  // A lead byte with a bad trail gives "?" and the trail byte is read again.
  EXPECT_EQ(gbkToUtf8("\xD6 A"), "? A");
  EXPECT_EQ(gbkToUtf8("x\xD6"), "x?");  // truncated at the end
}

// What iconv itself reads, for texts it reads without an error.
std::optional<std::string> iconvReads(std::string_view gb18030) {
  iconv_t handle = iconv_open("UTF-8", "GB18030");
  std::string out(gb18030.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(gb18030.data());
  std::size_t inLeft = gb18030.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  const bool whole = iconv(handle, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
  iconv_close(handle);
  if (!whole) return std::nullopt;
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

TEST(GbkText, EveryTwoByteSequenceReadsAsTheDecoderReadsIt) {
  // Two-byte sequences are looked up in a table read from the decoder once;
  // each must give what the decoder gives, with ASCII around it.
  int compared = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const std::string text = {'a', static_cast<char>(lead), static_cast<char>(trail), 'b'};
      const auto expected = iconvReads(text);
      if (!expected) continue;
      ASSERT_EQ(gbkToUtf8(text), *expected) << std::hex << lead << " " << trail;
      ++compared;
    }
  }
  EXPECT_GT(compared, 20000);
  // Texts that are not only pairs and ASCII read as the decoder reads them too.
  const std::string sheng = "\xC9\xFA";                                // 生
  for (const std::string& text : {sheng + "\x81\x30\x81\x30" + sheng,  // four bytes: U+0080
                                  sheng + "\x95\x32\x82\x36",          // four bytes: U+10000
                                  std::string("\xA1\xA4\xA1\xAA")})    // where GB18030 and GBK differ
    EXPECT_EQ(gbkToUtf8(text), iconvReads(text).value()) << text;
  EXPECT_EQ(gbkToUtf8(sheng + "\x80" + sheng), "生?生");
  EXPECT_EQ(gbkToUtf8(sheng + "\xD6"), "生?");
}

TEST(GbkText, LengthCountsTwoBytesPerChineseCharacter) {
  EXPECT_EQ(gbkLength(""), 0u);
  EXPECT_EQ(gbkLength("abc"), 3u);
  EXPECT_EQ(gbkLength("中文ab"), 6u);
  EXPECT_EQ(gbkLength("😀"), 1u);  // written as "?"
}

TEST(CharacterSplit, CodePointsWithCrLfAsOne) {
  auto chars = splitCharacters("a中\r\nb\n");
  ASSERT_EQ(chars.size(), 5u);
  EXPECT_EQ(chars[1], "中");
  EXPECT_EQ(chars[2], "\r\n");
  EXPECT_EQ(chars[4], "\n");
}

TEST(Lines, LineNumbersCountsAndSearch) {
  std::string text = "first\r\nSecond line\r\nthird";
  EXPECT_EQ(lineAt(text, 1), "first");
  EXPECT_EQ(lineAt(text, 3), "third");
  EXPECT_EQ(lineAt(text, 0), "");
  EXPECT_EQ(lineAt(text, 4), "");
  EXPECT_EQ(lineAt("whole", 1), "whole");
  EXPECT_EQ(lineAt("whole", 2), "");
  EXPECT_EQ(lineContaining(text, "LINE"), 2);
  EXPECT_EQ(lineContaining(text, "absent"), 0);
  EXPECT_EQ(lineCount(text), 3);
  EXPECT_EQ(lineCount(""), 1);
}

TEST(Numbers, LeadingIntegerAndDigits) {
  struct Case {
    const char* text;
    long long value;
  } cases[] = {{"3abc", 3}, {"abc", 0}, {"", 0}, {"-12", -12}, {"  7", 7}, {"99999999999999999999999", LLONG_MAX}};
  for (const auto& c : cases) EXPECT_EQ(leadingInteger(c.text), c.value) << c.text;
  EXPECT_TRUE(isDecimalDigits("10008"));
  EXPECT_FALSE(isDecimalDigits(""));
  EXPECT_FALSE(isDecimalDigits("../1"));
  EXPECT_FALSE(isDecimalDigits("-1"));
  const struct {
    const char* text;
    std::optional<long long> value;
  } numbers[] = {{"0", 0},
                 {"65535", 65535},
                 {"9223372036854775807", LLONG_MAX},
                 {"9223372036854775808", {}},
                 {"", {}},
                 {"-1", {}},
                 {"+1", {}},
                 {" 1", {}},
                 {"1.5", {}},
                 {"0x10", {}}};
  for (const auto& c : numbers) EXPECT_EQ(decimalNumber(c.text), c.value) << c.text;
}

TEST(RandomParity, WrongParityMovesTowardsTheRange) {
  struct Case {
    int pick, low, high;
    Parity parity;
    int expected;
  } cases[] = {
      {4, 1, 9, Parity::Odd, 5},  {9, 1, 9, Parity::Odd, 9},     {9, 1, 9, Parity::Even, 8},
      {1, 1, 9, Parity::Even, 2}, {-3, -5, 5, Parity::Even, -2}, {5, -5, 5, Parity::Even, 4},
      {6, 1, 9, Parity::Any, 6},
  };
  for (const auto& c : cases) {
    ScriptedRandom random{c.pick};
    EXPECT_EQ(randomBetween(random, c.low, c.high, c.parity), c.expected) << c.pick;
  }
}

}  // namespace
}  // namespace qinglan

namespace qinglan {
namespace {

TEST(SaturatingAdd, HoldsAtTheLimits) {
  EXPECT_EQ(saturatingAdd(LLONG_MAX, 1), LLONG_MAX);
  EXPECT_EQ(saturatingAdd(LLONG_MIN, -1), LLONG_MIN);
  EXPECT_EQ(saturatingAdd(LLONG_MAX, LLONG_MIN), -1);
  EXPECT_EQ(saturatingAdd(40, 2), 42);
}

}  // namespace
}  // namespace qinglan
