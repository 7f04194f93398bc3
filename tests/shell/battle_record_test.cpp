#include "shell/battle_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "protocol/clock.h"
#include "protocol/text.h"
#include "protocol/timestamp_format.h"
#include "shell/misc_effects.h"
#include "support/temp_dir.h"

namespace qinglan {
namespace {

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BattleRecords : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(run.path() / "资源/数据/战斗记录"); }
  test::TempDir run;
};

TEST(BattleRecordPath, FromTheRowStamp) {
  EXPECT_EQ(battleRecordPath("07:05:09"), std::filesystem::path("资源/数据/战斗记录/07-05-09.txt"));
  for (const char* bad : {"", "7:05:09", "07:05:09 ", "../../x", "07-05-09", "07:05:0a"})
    EXPECT_EQ(battleRecordPath(bad), std::nullopt) << bad;
}

TEST_F(BattleRecords, WrittenInGbkAndReadBackAsUtf8) {
  const std::string report = "第一回合：你对山贼造成30点伤害。\r\n第二回合：山贼倒下。";
  ASSERT_TRUE(writeBattleRecord(run.path(), "07:05:09", report));
  EXPECT_EQ(fileBytes(run.path() / "资源/数据/战斗记录/07-05-09.txt"), utf8ToGbk(report));
  EXPECT_EQ(readBattleRecord(run.path(), "07:05:09"), report);
}

TEST_F(BattleRecords, SameSecondOfAnotherDayReplacesWhole) {
  writeBattleRecord(run.path(), "07:05:09", "很长很长的第一份战斗记录");
  writeBattleRecord(run.path(), "07:05:09", "短");
  EXPECT_EQ(readBattleRecord(run.path(), "07:05:09"), "短");
}

TEST(BattleRecordFolder, MissingFolderSavesNothing) {
  test::TempDir run;
  EXPECT_FALSE(writeBattleRecord(run.path(), "07:05:09", "战报"));
  EXPECT_FALSE(std::filesystem::exists(run.path() / "资源"));
  EXPECT_EQ(readBattleRecord(run.path(), "07:05:09"), "");
}

TEST_F(BattleRecords, ActivatingARowShowsOnlyBattleAndDungeonRecords) {
  writeBattleRecord(run.path(), "07:05:09", "战报");
  writeBattleRecord(run.path(), "08:00:00", "");
  EXPECT_EQ(battleRecordForRow(run.path(), "战斗", "07:05:09"), "战报");
  EXPECT_EQ(battleRecordForRow(run.path(), "副本", "07:05:09"), "战报");
  EXPECT_EQ(battleRecordForRow(run.path(), "出售", "07:05:09"), std::nullopt);
  EXPECT_EQ(battleRecordForRow(run.path(), "战斗", "08:00:00"), std::nullopt);  // empty record
  EXPECT_EQ(battleRecordForRow(run.path(), "战斗", "09:00:00"), std::nullopt);  // no file
}

// A 战斗 result handled at 07:05:09: its report lands in 07-05-09.txt and
// the row it adds opens that report again.
TEST_F(BattleRecords, BattleResultSavedThenOpenedFromItsRow) {
  FixedClock clock(DateTime{2024, 6, 1, 7, 5, 9});
  auto message = parseMiscMessage(R"({"类型":"战斗","内容":"你击败了山贼","战斗过程":"第一回合\r\n第二回合"})");
  ASSERT_TRUE(message);
  std::string stamp = clockStamp(clock.now());
  ASSERT_TRUE(miscEffects(message->kind, message->content, message->battleLog).saveBattleRecord);
  ASSERT_TRUE(writeBattleRecord(run.path(), stamp, message->battleLog));
  EXPECT_TRUE(std::filesystem::exists(run.path() / "资源/数据/战斗记录/07-05-09.txt"));

  FeedRow row = miscRow(*message, stamp);
  EXPECT_EQ(battleRecordForRow(run.path(), row.kind, row.time), "第一回合\r\n第二回合");
}

}  // namespace
}  // namespace qinglan
