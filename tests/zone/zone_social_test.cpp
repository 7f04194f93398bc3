// The player's build, teams and sects on the zone: refusals leave the
// character as it was, a client's lie is caught here too, what training
// costs goes with it, and every member of a team hears each change.

#include <gtest/gtest.h>

#include "protocol/json_document.h"
#include "zone/game/teams.h"
#include "zone/rules/bag.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/sects.h"
#include "zone/rules/skills.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

using namespace zone;
using K = MessageKind;

constexpr int kForgetPill = 30007;  // 忘元丹
constexpr int kSwordSkill = 1001;   // 御剑术, active
constexpr int kBellSkill = 1004;    // 金钟罩, passive

bool says(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

class BuildRules : public ::testing::Test {
 protected:
  BuildRules() {
    c.name = "青云子";
    c.stones = 1000;
    c.insight = 5;
  }
  void give(int slot, int id, long long count) {
    c.bag[static_cast<std::size_t>(slot - 1)] = newRecord(*data.item(id), count);
  }
  const GameData& data = shippedData();
  Character c;
};

TEST_F(BuildRules, AMasteryNeedsAKnownAttributeAWholeCountAndTheInsight) {
  struct Case {
    const char* attribute;
    const char* count;
    const char* says;
  };
  const Case refused[] = {
      {"悟性", "1", "没有这项专精"}, {"武学", "0", "须是1到"},    {"武学", "-3", "须是1到"}, {"武学", "abc", "须是1到"},
      {"武学", "3abc", "须是1到"},   {"武学", "6", "您感悟不足"}, {"武学", "", "须是1到"},
  };
  const Character before = c;
  for (const Case& k : refused) {
    const ActionOutcome out = raiseMastery(c, data, k.attribute, k.count);
    EXPECT_FALSE(out.changed) << k.attribute << k.count;
    EXPECT_TRUE(says(out.text, k.says)) << out.text;
    EXPECT_EQ(c.masteries, before.masteries);
    EXPECT_EQ(c.insight, 5);
  }
  const long long martial = attributesOf(c, data).martial;
  const ActionOutcome raised = raiseMastery(c, data, "武学", "5");
  EXPECT_TRUE(raised.changed);
  EXPECT_EQ(raised.kind, "专精");
  EXPECT_EQ(c.masteries[1], 5);
  EXPECT_EQ(c.insight, 0);
  EXPECT_EQ(attributesOf(c, data).martial, martial + 5 * data.social.masteryGains[1].martial);
  EXPECT_TRUE(says(raiseMastery(c, data, "武学", "1").text, "您感悟不足"));

  c.insight = 10;
  c.masteries[0] = data.social.masteryLimit - 2;
  EXPECT_TRUE(says(raiseMastery(c, data, "体质", "3").text, "最多还能提升2点"));
}

TEST_F(BuildRules, RealmsAndCultivationBringInsightOnce) {
  c.level = 3;
  EXPECT_TRUE(payRealmInsight(c, data));
  EXPECT_EQ(c.insight, 5 + 3 * data.social.insightPerRealm);
  EXPECT_FALSE(payRealmInsight(c, data));
  const long long paid = c.insight;
  const int stretch = data.social.insightSeconds;
  c.onlineSeconds = stretch - 10;
  socialTick(c, data, 10);
  EXPECT_EQ(c.insight, paid) << "the first round that completes a stretch pays";
  c.onlineSeconds = stretch;
  socialTick(c, data, 10);
  EXPECT_EQ(c.insight, paid + 1);
  EXPECT_EQ(c.contribution, 0) << "no sect, no contribution";
  c.sect = "道天宗";
  socialTick(c, data, 10);
  EXPECT_EQ(c.contribution, data.social.contributionPerTick);
}

TEST_F(BuildRules, TrainingCostsStonesAndForgettingAPill) {
  struct Case {
    const char* action;
    const char* slot;
    const char* value;
    const char* says;
  };
  c.skills[0] = ItemRecord{kSwordSkill, 0, 0, 0, 0};
  c.stones = 100;
  const Case refused[] = {
      {"熟练", "技能二", "1", "您还没有领悟被动类法术"},
      {"遗忘", "技能三", "0", "您还没有领悟特殊类法术"},
      {"熟练", "1001", "1", "没有这个技能位置"},
      {"熟练", "技能一", "0", "须是1到"},
      {"熟练", "技能一", "-3", "须是1到"},
      {"熟练", "技能一", "x", "须是1到"},
      {"熟练", "技能一", "11", "灵石不足"},
      {"修炼", "技能一", "1", "未知的法术操作"},
      {"遗忘", "技能一", "0", "背包中没有忘元丹"},
  };
  const Character before = c;
  for (const Case& k : refused) {
    const ActionOutcome out = trainOrForget(c, data, k.action, k.slot, k.value);
    EXPECT_FALSE(out.changed) << k.action << k.slot << k.value;
    EXPECT_TRUE(says(out.text, k.says)) << out.text;
    EXPECT_EQ(c.skills, before.skills);
    EXPECT_EQ(c.stones, before.stones);
  }
  const ActionOutcome trained = trainOrForget(c, data, "熟练", "技能一", "10");
  EXPECT_TRUE(trained.changed);
  EXPECT_TRUE(trained.pushBag);
  EXPECT_EQ(c.skills[0].count, 10);
  EXPECT_EQ(c.stones, 100 - 10 * data.social.stonesPerProficiency);

  give(7, kForgetPill, 2);
  const ActionOutcome forgot = trainOrForget(c, data, "遗忘", "技能一", "0");
  EXPECT_TRUE(forgot.changed);
  EXPECT_TRUE(c.skills[0].empty());
  EXPECT_EQ(c.bag[6].count, 1) << "one pill used up";
}

TEST_F(BuildRules, ASectTakesItsOwnRaceOnceAndTeachesForContribution) {
  c.race = 2;
  EXPECT_TRUE(says(joinSect(c, data, "道天宗").text, "只收人族弟子"));
  EXPECT_TRUE(says(joinSect(c, data, "青云门").text, "并无此宗门"));
  EXPECT_TRUE(says(learnSectTechnique(c, data, "学习").text, "尚未加入宗门"));
  EXPECT_TRUE(says(leaveSect(c, data, "退出").text, "尚未加入宗门"));
  EXPECT_EQ(c.sect, "空");
  const ActionOutcome joined = joinSect(c, data, "灵兽宗");
  EXPECT_EQ(joined.text, "加入宗门成功！");
  EXPECT_EQ(joined.kind, "宗门");
  EXPECT_EQ(c.sect, "灵兽宗");
  EXPECT_TRUE(says(joinSect(c, data, "灵兽宗").text, "须先退出宗门"));

  const SectRule& sect = *data.social.sect("灵兽宗");
  c.contribution = sect.techniqueCost - 1;
  EXPECT_TRUE(says(learnSectTechnique(c, data, "学习").text, "宗门贡献不足"));
  c.skills[1] = ItemRecord{kBellSkill, 0, 0, 0, 0};
  c.contribution = sect.techniqueCost;
  EXPECT_TRUE(says(learnSectTechnique(c, data, "学习").text, "须先遗忘"));
  c.skills[1] = {};
  EXPECT_TRUE(learnSectTechnique(c, data, "学习").changed);
  EXPECT_EQ(c.skills[1].id, sect.technique);
  EXPECT_EQ(c.contribution, 0);
  EXPECT_TRUE(says(learnSectTechnique(c, data, "学习").text, "无需再学"));

  // Leaving costs the contribution and the technique, not the other skills.
  c.skills[0] = ItemRecord{kSwordSkill, 0, 3, 0, 0};
  c.contribution = 12;
  EXPECT_EQ(leaveSect(c, data, "退出").text, "退出宗门成功！");
  EXPECT_EQ(c.sect, "空");
  EXPECT_EQ(c.contribution, 0);
  EXPECT_TRUE(c.skills[1].empty());
  EXPECT_EQ(c.skills[0].id, kSwordSkill);
}

TEST(ZoneTeams, ATeamTakesThreeAndPassesOnWithItsLeader) {
  Teams teams(3);
  EXPECT_TRUE(teams.join(2, 1).refusal) << "no team to join yet";
  EXPECT_EQ(teams.create(1).notify, std::vector<std::int64_t>{1});
  EXPECT_TRUE(teams.create(1).refusal);
  EXPECT_EQ(teams.join(2, 1).notify, (std::vector<std::int64_t>{1, 2}));
  EXPECT_TRUE(teams.join(3, 2).refusal) << "a member is not a leader";
  EXPECT_TRUE(teams.join(3, std::nullopt).refusal) << "nobody of that name";
  EXPECT_TRUE(teams.join(2, 1).refusal) << "already in one";
  EXPECT_FALSE(teams.join(3, 1).refusal);
  EXPECT_TRUE(teams.join(4, 1).refusal) << "full";
  EXPECT_EQ(teams.membersLedBy(1), (std::vector<std::int64_t>{2, 3}));
  EXPECT_TRUE(teams.membersLedBy(2).empty());

  EXPECT_TRUE(teams.kick(2, 3).refusal) << "leader only";
  EXPECT_TRUE(teams.kick(1, 1).refusal);
  EXPECT_TRUE(teams.kick(1, 4).refusal);
  EXPECT_EQ(teams.kick(1, 3).notify, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(teams.teamOf(3), nullptr);

  EXPECT_EQ(teams.leave(1).notify, (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(teams.membersLedBy(2), std::vector<std::int64_t>{}) << "2 leads a team of one";
  ASSERT_NE(teams.teamOf(2), nullptr);
  EXPECT_EQ(teams.teamOf(2)->front(), 2);
  EXPECT_FALSE(teams.leave(2).refusal);
  EXPECT_EQ(teams.teamOf(2), nullptr);
  EXPECT_TRUE(teams.leave(2).refusal);
}

class SocialOnTheZone : public ::testing::Test {
 protected:
  static JsonDocument doc(const std::optional<ZoneMessage>& m) {
    JsonDocument d;
    if (m) d.parse(m->data);
    return d;
  }
  static JsonDocument team(ZoneClient& client) { return doc(client.waitFor(K::TeamData)); }
  static std::string misc(ZoneClient& client) { return doc(client.waitFor(K::Misc)).text("内容"); }
  static std::string names(const JsonDocument& team) {
    return team.text("队长") + "|" + team.text("队员1") + "|" + team.text("队员2");
  }
  ZoneHarness zone;
};

TEST_F(SocialOnTheZone, EveryMemberHearsEachChangeOfTheTeam) {
  auto alice = zone.player("alice", "青云子", 1);
  auto bob = zone.player("bob", "白鹤", 2);
  auto carol = zone.player("carol", "紫霞", 3);
  alice->send("队伍数据");
  EXPECT_EQ(names(team(*alice)), "无||");

  alice->send("队伍_创建");
  EXPECT_EQ(names(team(*alice)), "青云子||");
  bob->send("队伍_加入", {"紫霞"});
  EXPECT_TRUE(says(misc(*bob), "并非队长"));
  bob->send("队伍_加入", {"青云子"});
  EXPECT_EQ(names(team(*alice)), "青云子|白鹤|");
  EXPECT_EQ(names(team(*bob)), "青云子|白鹤|");
  carol->send("队伍_加入", {"青云子"});
  for (ZoneClient* c : {alice.get(), bob.get(), carol.get()}) EXPECT_EQ(names(team(*c)), "青云子|白鹤|紫霞");

  // A teammate's attributes; a stranger's are not given.
  bob->send("队伍_取队友战力", {"紫霞"});
  const JsonDocument power = doc(bob->waitFor(K::TeammatePower));
  EXPECT_EQ(power.text("道号"), "紫霞");
  EXPECT_EQ(power.text("种族"), "1");
  EXPECT_FALSE(power.text("属性/战斗力").empty());

  bob->send("队伍_踢队员", {"紫霞"});
  EXPECT_TRUE(says(misc(*bob), "只有队长"));
  alice->send("队伍_踢队员", {"紫霞"});
  EXPECT_EQ(names(team(*carol)), "无||");
  EXPECT_EQ(names(team(*alice)), "青云子|白鹤|");
  EXPECT_EQ(names(team(*bob)), "青云子|白鹤|");
  carol->send("队伍_取队友战力", {"白鹤"});
  EXPECT_TRUE(says(misc(*carol), "队伍中没有这位道友"));

  // The leader signs out: the team passes to the member.
  alice->close();
  EXPECT_EQ(names(team(*bob)), "白鹤||");
}

TEST_F(SocialOnTheZone, SkillsAreShownRaisedAndStored) {
  auto alice = zone.player("alice", "青云子", 1);
  alice->send("专精_技能属性");
  JsonDocument skills = doc(alice->waitFor(K::SkillData));
  EXPECT_EQ(skills.text("专精/感悟"), std::to_string(shippedData().social.startInsight));
  EXPECT_EQ(skills.text("专精/武学"), "0");
  EXPECT_EQ(skills.text("技能/技能一/ID"), "0");

  // The client checks the insight, but a lying one is refused here too.
  alice->send("专精", {"武学", "999"});
  EXPECT_TRUE(says(misc(*alice), "您感悟不足"));
  alice->send("专精", {"武学", "3"});
  skills = doc(alice->waitFor(K::SkillData));
  EXPECT_EQ(skills.text("专精/武学"), "3");
  EXPECT_EQ(misc(*alice), "你消耗3点感悟，武学专精提升至3。");

  // The starter pack's manual teaches the active skill; training it costs stones.
  alice->send("物品_使用出售", {"打开", "1", "1"});
  alice->waitFor(K::Misc);
  alice->send("灵石_背包");
  const JsonDocument bag = doc(alice->waitFor(K::BagData));
  std::string manualSlot;
  for (int slot = 1; slot <= kBagSlots; ++slot)
    if (bag.text("背包/" + std::to_string(slot) + "/ID") == "40011") manualSlot = std::to_string(slot);
  ASSERT_FALSE(manualSlot.empty());
  alice->send("物品_使用出售", {"参悟", manualSlot, "1"});
  EXPECT_TRUE(says(misc(*alice), "御剑术"));
  ASSERT_TRUE(alice->waitFor(K::SkillData)) << "a skill learnt is shown";
  alice->forget();
  alice->send("技能_熟练_遗忘", {"熟练", "技能一", "4"});
  skills = doc(alice->waitFor(K::SkillData));
  EXPECT_EQ(skills.text("技能/技能一/ID"), "1001");
  EXPECT_EQ(skills.text("技能/技能一/熟练"), "4");
  EXPECT_TRUE(says(misc(*alice), "熟练")) << "the training's own notice";
  alice->send("技能_熟练_遗忘", {"遗忘", "技能一", "0"});
  EXPECT_TRUE(says(misc(*alice), "背包中没有忘元丹"));

  alice->close();
  zone.restart();
  auto again = zone.connect();
  ASSERT_EQ(again->signIn("alice", "pw-alice", testMachineCode(1)), "登陆成功");
  again->send("专精_技能属性");
  skills = doc(again->waitFor(K::SkillData));
  EXPECT_EQ(skills.text("专精/武学"), "3");
  EXPECT_EQ(skills.text("技能/技能一/熟练"), "4");
}

TEST_F(SocialOnTheZone, TheSectHallsBasicDataComesFromTheDatabase) {
  zone.random.push({2});  // the third race: 魔族
  auto alice = zone.player("alice", "青云子", 1);
  alice->send("宗门_数据", {"基础信息"});
  EXPECT_EQ(doc(alice->waitFor(K::SectData)).text("宗门名称"), "空");
  alice->send("宗门_加入", {"道天宗"});
  EXPECT_TRUE(says(misc(*alice), "只收人族弟子"));
  alice->send("宗门_加入", {"极魔宗"});
  EXPECT_EQ(misc(*alice), "加入宗门成功！");
  zone.zone().tickNow();
  alice->send("宗门_数据", {"基础信息"});
  const JsonDocument sect = doc(alice->waitFor(K::SectData));
  const SectRule& rule = *shippedData().social.sect("极魔宗");
  EXPECT_EQ(sect.text("宗门名称"), "极魔宗");
  EXPECT_EQ(sect.text("宗门资产"), std::to_string(rule.assets));
  EXPECT_EQ(sect.text("宗门声望"), std::to_string(rule.reputation));
  EXPECT_EQ(sect.text("宗门功法"), std::to_string(rule.technique));
  EXPECT_EQ(sect.text("宗门等级"), std::to_string(rule.level));
  EXPECT_EQ(sect.text("护宗神兽"), rule.guardian);
  EXPECT_EQ(sect.text("宗门职位"), shippedData().social.sectPosition);
  EXPECT_EQ(sect.text("宗门贡献"), std::to_string(shippedData().social.contributionPerTick));
  EXPECT_EQ(sect.text("宗门任务"), shippedData().social.sectTask);
  EXPECT_EQ(sect.text("宗门领地"), "无");
}

}  // namespace
}  // namespace qinglan::test
