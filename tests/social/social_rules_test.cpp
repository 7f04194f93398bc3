// The rules of the skills, team and sect windows without widgets: what a
// message shows, what the checks refuse and the tables of fixed texts.

#include <gtest/gtest.h>

#include "items/item_catalogue.h"
#include "social/sect_rules.h"
#include "social/skills_rules.h"
#include "social/team_rules.h"

namespace qinglan {
namespace {

ItemCatalogue catalogue() {
  ItemCatalogue c;
  c.publish(JsonDocument::fromText(R"({"1001":{"名称":"御剑术","描述":"御剑攻敌"},
    "2001":{"名称":"道天心法","描述":"入门心法"},"2002":{"名称":"太清剑诀","描述":"剑诀"},
    "2003":{"名称":"玉清真经","描述":"真经"},"2004":{"名称":"上清神雷","描述":"神雷"}})"));
  return c;
}

TEST(SkillsRules, ARedrawShowsTheMasteriesAndSlotsAndKeepsWhatTheChecksRead) {
  const JsonDocument data = JsonDocument::fromText(
      R"({"专精":{"体质":"1","武学":"2","道法":"3","身法":"4","感悟":"5"},
          "技能":{"技能一":{"ID":"1001","类型":"技能","熟练":"12"},"技能二":{"ID":"0","类型":"0","熟练":"0"},
                  "技能三":{"ID":"0","类型":"0","熟练":"0"}}})");
  SkillsState state;
  const SkillsView view = redrawSkills(data, catalogue(), state);
  EXPECT_EQ(view.masteries, (std::array<std::string, 4>{"体质精通：1", "武学精通：2", "道法精通：3", "身法精通：4"}));
  EXPECT_EQ(view.insight, "感悟：5");
  EXPECT_EQ(state.insight, "5");
  EXPECT_EQ(view.skills[0].iconId, "1001");
  EXPECT_EQ(view.skills[0].text, "功法：御剑术   熟练：12\n描述：御剑攻敌");
  EXPECT_EQ(view.skills[1].iconId, "");
  EXPECT_EQ(view.skills[1].text, "暂未学习被动技能功法。");
  EXPECT_EQ(view.skills[2].text, "暂未学习特殊技能功法。");
  EXPECT_EQ(state.learned[0].kind, "技能");
  EXPECT_FALSE(state.learned[0].empty());
  EXPECT_TRUE(state.learned[1].empty());

  // A message without skills: an ID other than "0", an empty one too, is learned.
  redrawSkills(JsonDocument::fromText(R"({"专精":{}})"), catalogue(), state);
  EXPECT_FALSE(state.learned[2].empty());
  EXPECT_EQ(state.insight, "");
}

TEST(SkillsRules, InsightOfNothingOrNoNumberRaisesNoMastery) {
  for (const char* low : {"0", "", "abc", "-2", "0x5"}) EXPECT_TRUE(insightTooLow(low)) << low;
  for (const char* enough : {"1", "5", "3abc"}) EXPECT_FALSE(insightTooLow(enough)) << enough;
  EXPECT_EQ(skillSlotWord(1), "技能二");
  EXPECT_EQ(masteryWord(3), "身法");
  EXPECT_EQ(notLearnedText(2), "您还没有领悟特殊类法术。");
  EXPECT_EQ(forgetQuestion(1), "您将遗忘被动技能功法，该操作将直接消耗颗忘元丹，是否继续？");
}

TEST(TeamRules, TheListTheJoinCheckAndTheClicks) {
  const TeamMembers none = teamMembers(JsonDocument::fromText(R"({"队长":"无","队员1":"甲","队员2":""})"));
  EXPECT_FALSE(none.inTeam());
  EXPECT_EQ(none.names[1], "甲");
  EXPECT_TRUE(teamMembers(JsonDocument::fromText(R"({"队长":"青云子"})")).inTeam());

  EXPECT_EQ(leaderToJoin(""), std::nullopt);
  EXPECT_EQ(leaderToJoin("请输入队长道号"), std::nullopt);
  EXPECT_EQ(leaderToJoin("青云子"), "青云子");
  EXPECT_EQ(kickQuestion("白鹤"), "是否踢出队员：白鹤");

  EXPECT_EQ(memberClick("", "青云子"), MemberClick::Nothing);
  EXPECT_EQ(memberClick("青云子", "青云子"), MemberClick::OwnSheet);
  EXPECT_EQ(memberClick("白鹤", "青云子"), MemberClick::Teammate);
}

TEST(TeamRules, TheTeammatesLabels) {
  std::string asked;
  const RealmNamer namer = [&](const std::string& race, long long level) {
    asked = race + "/" + std::to_string(level);
    return std::string("筑基期");
  };
  TeammateLabels l = teammateLabels(JsonDocument::fromText(R"({"道号":"白鹤","种族":"4","性别":"女","等级":"0",
        "属性":{"血量":"100","防御":"5","武学":"10","道法":"11","身法":"6","战斗力":"47"}})"),
                                    namer);
  EXPECT_EQ(l.race, std::nullopt) << "an unknown race leaves the label as it was";
  EXPECT_EQ(l.realm, "境界：一介平民");
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(l.name, "道号：白鹤");
  EXPECT_EQ(l.gender, "性别：女");
  EXPECT_EQ(l.health, "血量：100上限");
  EXPECT_EQ(l.power, "战力：47");

  l = teammateLabels(JsonDocument::fromText(R"({"种族":"2","等级":"3"})"), namer);
  EXPECT_EQ(l.race, "种族：妖族");
  EXPECT_EQ(l.realm, "境界：筑基期");
  EXPECT_EQ(asked, "2/3");
}

TEST(SectRules, TheLayoutFollowsTheSectAndTheRace) {
  struct Case {
    const char* sect;
    const char* race;
    bool member;
    const char* backdrop;
    const char* nameBox;    // nullptr: none
    const char* lineStart;  // nullptr: no guide line
  };
  const Case cases[] = {
      {"空", "1", false, "宗门_背景", "道天宗", "我识你是人族精英，可推荐你加入人族 天道宗"},
      {"空", "2", false, "宗门_背景", "灵兽宗", "我识你是妖族精英，可推荐你加入妖族 灵兽宗"},
      {"空", "3", false, "宗门_背景", "极魔宗", "我识你是魔族精英"},
      {"空", "9", false, "宗门_背景", nullptr, nullptr},
      {"道天宗", "1", true, "天道山_背景", nullptr, "道法承天，无尽仙言。欲成真仙，唯有道天。"},
      {"灵兽宗", "2", true, "仙妖谷_背景", nullptr, "我经历了不知多少个春夏"},
      {"极魔宗", "1", true, "万魔渊_背景", nullptr, "我看你小子是有成为一代神魔的潜力"},
      {"青云门", "1", true, "宗门_背景", nullptr, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.sect) + k.race);
    const SectOpening o = sectOpening(k.sect, k.race);
    EXPECT_EQ(o.member, k.member);
    EXPECT_EQ(o.backdrop, k.backdrop);
    EXPECT_EQ(o.nameBox.has_value(), k.nameBox != nullptr);
    if (k.nameBox) {
      EXPECT_EQ(*o.nameBox, k.nameBox);
    }
    EXPECT_EQ(o.guideLine.has_value(), k.lineStart != nullptr);
    if (k.lineStart) {
      EXPECT_EQ(o.guideLine->rfind(k.lineStart, 0), 0u) << *o.guideLine;
    }
  }
}

TEST(SectRules, TheBasicDataAndTheScriptureHall) {
  const SectBasicLabels l = sectBasicLabels(
      JsonDocument::fromText(R"({"宗门名称":"道天宗","宗门资产":"880000","宗门声望":"12000","宗门功法":"2001",
        "宗门等级":"3","护宗神兽":"青鸾","宗门职位":"外门弟子","宗门贡献":"7","宗门任务":"暂无"})"),
      catalogue());
  EXPECT_EQ(l.name, "宗门名称：道天宗");
  EXPECT_EQ(l.assets, "宗门资产：880000");
  EXPECT_EQ(l.reputation, "宗门声望：12000");
  EXPECT_EQ(l.technique, "宗门功法：道天心法");
  EXPECT_EQ(l.level, "宗门等级：3");
  EXPECT_EQ(l.guardian, "护宗神兽：青鸾");
  EXPECT_EQ(l.position, "宗门职位：外门弟子");
  EXPECT_EQ(l.contribution, "宗门贡献：7");
  EXPECT_EQ(l.task, "宗门任务：暂无");
  const std::array<const char*, 4> ids{"2001", "2002", "2003", "2004"};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(l.scriptures[k].id, ids[k]);
  EXPECT_EQ(l.scriptures[3].text, "名称：上清神雷\n描述：神雷");
}

// A scripture number at the top of the range: the ones after it do not
// exist, and counting on from it must not overflow.
TEST(SectRules, ScripturesPastTheLargestNumberStayEmpty) {
  for (const char* first : {"9223372036854775806", "99999999999999999999999"}) {
    const SectBasicLabels l =
        sectBasicLabels(JsonDocument::fromText(std::string(R"({"宗门功法":")") + first + "\"}"), catalogue());
    EXPECT_EQ(l.scriptures[0].id, first);
    for (std::size_t k = 2; k < l.scriptures.size(); ++k) EXPECT_EQ(l.scriptures[k].id, "") << first << " + " << k;
  }
}

TEST(SectRules, EveryTaskGradeGivesTheGreatEldersAnswer) {
  int grades = 0;
  for (const SectRefusal& r : sectRefusals()) {
    const std::string_view button = r.button;
    const bool grade = button.starts_with("按钮_宗门任务_") && !button.starts_with("按钮_宗门任务_晋升");
    if (!grade) continue;
    ++grades;
    EXPECT_EQ(r.guideLine, "你还不是内门弟子，无法挑战大长老。") << button;
    EXPECT_EQ(r.boxText, r.guideLine);
  }
  EXPECT_EQ(grades, 7);
  EXPECT_EQ(trialGrounds().size(), 7u);
  EXPECT_EQ(trialGrounds()[2].place, "宗门主峰");
}

}  // namespace
}  // namespace qinglan
