#include "shell/message_feed.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "protocol/text.h"

namespace qinglan {
namespace {

std::string idle(const std::string& stones, const std::string& cultivation) {
  return R"({"灵石":")" + stones + R"(","修为":")" + cultivation + R"("})";
}

TEST(CultivationEvents, FixedListOfFiftySix) {
  EXPECT_EQ(cultivationEventText(1), "你在上山采药时发一颗有灵气的植物，立刻吃了下去。");
  EXPECT_EQ(cultivationEventText(17), "我编不下去了，如果你有好的段子请回复我。");
  EXPECT_EQ(cultivationEventText(56),
            "你在山中迷了路，忽然听到远处传来悠长的钟声，你寻声而去，竟然是一座古寺，你在寺中借住了一晚十分惬意。");
  for (int n = 1; n <= kCultivationEventCount; ++n) {
    EXPECT_FALSE(cultivationEventText(n).empty()) << n;
    EXPECT_EQ(cultivationEventText(n).find("\r\n"), std::string_view::npos) << n;
  }
  EXPECT_TRUE(cultivationEventText(0).empty());
  EXPECT_TRUE(cultivationEventText(57).empty());
}

TEST(CultivationMessage, NoCultivationGivesBaseTextAndPicksNothing) {
  ScriptedRandom random{5};
  EXPECT_EQ(cultivationMessage(idle("3", "0"), "7", random), "苍澜界灵气充裕，获得3灵石。");
  EXPECT_EQ(random.between(1, 56), 5);  // the scripted pick is still unused
}

TEST(CultivationMessage, GainAddsFortuneAfterThePickedEvent) {
  struct Case {
    const char* cultivation;
    const char* fortune;
    int pick;
    std::string expected;
  };
  const Case cases[] = {
      {"12", "3", 2, "你在与野猪的斗争中获得胜利。获得：15修为。苍澜界灵气充裕，获得8灵石。"},
      {"12", "", 3, "你为民除害抓捕了山贼。获得：12修为。苍澜界灵气充裕，获得8灵石。"},
      {"12", "abc", 3, "你为民除害抓捕了山贼。获得：12修为。苍澜界灵气充裕，获得8灵石。"},
      {"12", "-20", 3, "你为民除害抓捕了山贼。获得：-8修为。苍澜界灵气充裕，获得8灵石。"},
      {"12", "9223372036854775807", 3,
       "你为民除害抓捕了山贼。获得：9223372036854775807修为。苍澜界灵气充裕，获得8灵石。"},
  };
  for (const auto& c : cases) {
    ScriptedRandom random{c.pick};
    EXPECT_EQ(cultivationMessage(idle("8", c.cultivation), c.fortune, random), c.expected) << c.fortune;
  }
}

TEST(CultivationMessage, NumbersSentAsJsonNumbersReadAsText) {
  ScriptedRandom random{1};
  EXPECT_EQ(cultivationMessage(R"({"灵石":3,"修为":0})", "", random), "苍澜界灵气充裕，获得3灵石。");
}

TEST(CultivationMessage, DataThatIsNotAnObjectMakesNoRow) {
  ScriptedRandom random;
  for (const char* data : {"", "{", "\"挂机\"", "[1]"}) EXPECT_EQ(cultivationMessage(data, "3", random), std::nullopt);
}

TEST(BreakRow, OneBreakAfterTheCharacterCountOnlyWhenTooLong) {
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += "灵";
  std::string fiftyNine = sixty.substr(0, 59 * 3);

  RowText exact = breakRow(sixty, 120, 59);  // 120 bytes
  EXPECT_EQ(exact.lines, 1);
  EXPECT_EQ(exact.text, sixty);

  RowText over = breakRow(sixty + "a", 120, 59);  // 121 bytes
  EXPECT_EQ(over.lines, 2);
  EXPECT_EQ(over.text, fiftyNine + "\r\n" + "灵a");

  // A character is one whatever its width; only one break however long.
  std::string mixed = "ab" + sixty + sixty;
  RowText longer = breakRow(mixed, 120, 59);
  EXPECT_EQ(longer.lines, 2);
  EXPECT_EQ(longer.text.find("\r\n"), 2 + 57 * 3u);
  EXPECT_EQ(longer.text.find("\r\n", longer.text.find("\r\n") + 2), std::string::npos);
}

TEST(BreakRow, TheBreakSplitsNoNumberFromItsUnit) {
  std::string lead;
  for (int i = 0; i < 56; ++i) lead += "灵";
  struct Case {
    const char* what;
    std::string text;
    std::size_t breakAt;  // bytes before the CR LF
  };
  const Case cases[] = {
      {"a number and its unit cross the 59th character", lead + "获得100灵石。", 58 * 3},
      {"stones counted cross it", lead + "获得灵石1000。", 58 * 3},
      {"a phrase ending at the 59th", lead + "获得，多多", 59 * 3},
      {"after the last phrase rather than inside a name", lead + "。苍澜界灵气", 57 * 3},
  };
  for (const Case& c : cases) {
    RowText row = breakRow(c.text, 120, 59);
    EXPECT_EQ(row.lines, 2) << c.what;
    EXPECT_EQ(row.text.find("\r\n"), c.breakAt) << c.what;
  }
}

TEST(BreakRow, MiscRowsBreakAtHundredBytesAfterFortyNine) {
  std::string fifty(50, 'x');
  EXPECT_EQ(breakMiscRow(fifty + std::string(50, 'y')).lines, 1);
  RowText over = breakMiscRow(fifty + std::string(51, 'y'));
  EXPECT_EQ(over.lines, 2);
  EXPECT_EQ(over.text.substr(0, 51), std::string(49, 'x') + "\r\n");
}

TEST(BreakRow, AMegabyteFromTheZoneIsCutBeforeTheFeedKeepsIt) {
  std::string huge;
  for (int i = 0; i < 300000; ++i) huge += "灵";  // 900 kB
  RowText row = breakMiscRow(huge);
  EXPECT_EQ(row.lines, 2);
  EXPECT_TRUE(row.text.ends_with("…"));
  EXPECT_LE(row.text.size(), (kLongestRowCharacters + 1) * 3 + 2);
  // A row at the limit keeps every character.
  std::string longest;
  for (std::size_t i = 0; i < kLongestRowCharacters; ++i) longest += "灵";
  EXPECT_FALSE(breakMiscRow(longest).text.ends_with("…"));
  EXPECT_EQ(firstCharacters("a\r\nb灵c", 3), "a\r\nb");  // CR LF counts as one
  EXPECT_EQ(firstCharacters("a\r\nb灵c", 4), "a\r\nb灵");
}

TEST(CultivationRow, BreaksAtOneHundredTwentyOneBytes) {
  // Event 1 with a gain of 1 and fortune 0; the stones pad the message.
  ScriptedRandom probe{1};
  std::size_t fixed = gbkLength(*cultivationMessage(idle("", "1"), "0", probe));
  for (std::size_t target : {120u, 121u}) {
    ScriptedRandom random{1};
    auto row = cultivationRow(idle(std::string(target - fixed, '9'), "1"), "0", random, "07:05:09");
    ASSERT_TRUE(row);
    std::string joined = row->text;
    if (auto at = joined.find("\r\n"); at != std::string::npos) joined.erase(at, 2);
    EXPECT_EQ(gbkLength(joined), target);
    EXPECT_EQ(row->lines, target == 120 ? 1 : 2);
    EXPECT_EQ(row->height(), row->lines * 34);
    EXPECT_EQ(row->time, "07:05:09");
    if (row->lines == 2) {
      // By the 59th character, and not inside the stones' number.
      const auto characters = splitCharacters(row->text);
      const auto at = std::find(characters.begin(), characters.end(), "\r\n") - characters.begin();
      EXPECT_LE(at, 59);
      EXPECT_FALSE(characters[at - 1] == "9" && characters[at + 1] == "9");
    }
  }
}

TEST(FeedRowStore, ThousandAndFirstRowDropsTheFirst) {
  FeedRowStore rows;
  for (int i = 1; i <= 1000; ++i) EXPECT_FALSE(rows.append(FeedRow{"00:00:00", {}, "row " + std::to_string(i), 1}));
  EXPECT_EQ(rows.size(), 1000u);
  EXPECT_TRUE(rows.append(FeedRow{"00:00:01", {}, "row 1001", 1}));
  EXPECT_EQ(rows.size(), 1000u);
  EXPECT_EQ(rows.front().text, "row 2");
  EXPECT_EQ(rows.back().text, "row 1001");
  for (int i = 1002; i <= 3000; ++i) rows.append(FeedRow{"", {}, "row " + std::to_string(i), 1});
  EXPECT_EQ(rows.size(), 1000u);
  EXPECT_EQ(rows.front().text, "row 2001");
}

}  // namespace
}  // namespace qinglan
