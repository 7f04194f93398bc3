#include "account/character_records.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace qinglan {
namespace {

TEST(BaseAttributes, ApplyKeepsRecordAndFiveStatusValues) {
  BaseAttributes attributes;
  PlayerStatus status;
  ASSERT_TRUE(applyBaseAttributes(
      R"({"道号":"青云子","健康":50,"血量":"200","用户组":"VIP","邪心值":"12","种族":"2","宗门":"空","运势":"3"})",
      attributes, status));
  EXPECT_EQ(attributes.text("道号"), "青云子");
  EXPECT_EQ(status.fortune, "3");
  EXPECT_EQ(status.sect, "空");
  EXPECT_EQ(status.race, "2");
  EXPECT_EQ(status.evil, "12");
  EXPECT_EQ(status.userGroup, "VIP");

  // A later record replaces the whole of it: members it lacks read empty.
  ASSERT_TRUE(applyBaseAttributes(R"({"道号":"青云子","运势":"1"})", attributes, status));
  EXPECT_EQ(status.fortune, "1");
  EXPECT_EQ(status.userGroup, "");
  EXPECT_EQ(attributes.text("健康"), "");
}

TEST(BaseAttributes, BrokenTextKeepsThePreviousRecord) {
  BaseAttributes attributes;
  PlayerStatus status;
  applyBaseAttributes(R"({"道号":"青云子","运势":"3"})", attributes, status);
  for (const char* broken : {"", "not json", "[1,2]", "{\"道号\":"}) {
    EXPECT_FALSE(applyBaseAttributes(broken, attributes, status)) << broken;
    EXPECT_EQ(attributes.text("道号"), "青云子");
    EXPECT_EQ(status.fortune, "3");
  }
}

TEST(HealthBar, Width) {
  struct Case {
    const char* health;
    const char* maximum;
    int width;
  };
  const Case cases[] = {
      {"50", "200", 58},    // 58.25 cut toward zero
      {"200", "200", 233},  //
      {"0", "200", 0},      //
      {"1", "3", 77},       //
      {"50", "0", 0},       // no maximum
      {"50", "", 0},        //
      {"", "200", 0},       //
      {"abc", "200", 0},    //
      {"50", "2x", 0},      //
      {"-10", "200", 0},    // below empty: held at 0
      {"500", "200", 233},  // above full: held at the full width
      {"50", "-200", 0},    //
      {"12.5", "50", 58},   //
      {"inf", "200", 0},    //
      {"nan", "200", 0},    //
      {"1e308", "1e-308", 233},
  };
  for (const auto& c : cases) EXPECT_EQ(healthBarWidth(c.health, c.maximum), c.width) << c.health << "/" << c.maximum;
}

TEST(Header, NameHealthTextBarAndPremiumButton) {
  BaseAttributes attributes;
  PlayerStatus status;
  applyBaseAttributes(R"({"道号":"青云子","健康":"50","血量":"200","用户组":"管理员"})", attributes, status);
  HeaderView view = headerView(attributes);
  EXPECT_EQ(view.name, "青云子");
  EXPECT_EQ(view.healthText, "50/200");
  EXPECT_EQ(view.barWidth, 58);
  EXPECT_TRUE(view.showPremium);
}

TEST(Header, PremiumButtonOnlyForVipAndAdministrators) {
  const std::pair<const char*, bool> cases[] = {{"VIP", true},       {"管理员", true}, {"vip", false},
                                                {"普通用户", false}, {"", false},      {"VIP ", false}};
  for (auto [group, shown] : cases) EXPECT_EQ(isPremiumGroup(group), shown) << group;
}

class RealmNames : public ::testing::Test {
 protected:
  void SetUp() override {
    run.write("资源/描述/2.txt", "炼气\r\n筑基\r\n金丹\r\n元婴");
    run.write("资源/描述/3.txt", "\xEF\xBB\xBF魔徒\r\n魔将");
  }
  test::TempDir run;
};

TEST_F(RealmNames, LineOfTheRaceFile) {
  struct Case {
    const char* race;
    long long level;
    const char* name;
  };
  const Case cases[] = {
      {"2", 1, "炼气"},     {"2", 3, "金丹"}, {"2", 4, "元婴"}, {"2", 5, ""},
      {"2", 0, ""},         {"2", -1, ""},    {"3", 1, "魔徒"}, {"1", 1, ""},  // no file
      {"../描述/2", 1, ""}, {"2.txt", 1, ""}, {"", 1, ""},      {"2", 1LL << 40, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(realmName(run.path(), c.race, c.level), c.name) << c.race << " " << c.level;
}

}  // namespace
}  // namespace qinglan
