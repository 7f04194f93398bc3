// Skills, the team and the sect through whole clients against the practice
// zone: three players form a team and the leader puts one out again; a
// player joins the sect of the race, learns its technique and leaves; a
// player raises a mastery and trains the skill a book taught.

#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QPushButton>

#include "app/bag_wiring.h"
#include "app/character_wiring.h"
#include "app/social_wiring.h"
#include "app/zone_player.h"
#include "items/bag_window.h"
#include "items/quantity_prompt.h"
#include "shell/game_screen.h"
#include "social/team_window.h"
#include "ui/edit_box.h"
#include "ui/icon_list.h"
#include "ui/image_button.h"
#include "ui/text_wrap.h"
#include "ui/ticker.h"

namespace qinglan {
namespace {

using std::chrono::seconds;
using test::ZonePlayer;

bool eventually(const std::function<bool()>& condition) { return test::waitFor(condition, seconds(10)); }

QString labelText(ZonePlayer& p, WindowId window, const char* name) {
  auto* label = p.control<QLabel>(window, name);
  return label ? unwrappedText(*label) : QString();
}

bool membersPanelShown(ZonePlayer& p) {
  QWidget* members = p.control(WindowId::Team, "分组框_队伍成员");
  return members && members->isVisible() && !p.control(WindowId::Team, "分组框_组队")->isVisible();
}

TEST(SocialAgainstTheZone, ThreeFormATeamAndTheLeaderPutsOneOut) {
  test::ZoneHarness zone;
  ZonePlayer alice(zone, "qingyun01", "青云子", 1);
  ZonePlayer bob(zone, "baihe02", "白鹤", 2);
  ZonePlayer carol(zone, "zixia03", "紫霞", 3);
  for (ZonePlayer* p : {&alice, &bob, &carol}) {
    p->press(WindowId::GameScreen, "超级按钮_队伍");
    ASSERT_TRUE(eventually([&] { return p->teamShown().startsWith("无"); }));
    EXPECT_FALSE(membersPanelShown(*p));
  }

  alice.press(WindowId::Team, "按钮_创建队伍");
  ASSERT_TRUE(eventually([&] { return alice.teamShown() == "青云子||"; }));
  EXPECT_TRUE(membersPanelShown(alice));

  auto join = [](ZonePlayer& p, const char* leader) {
    auto* name = p.control<EditBox>(WindowId::Team, "编辑框_队长道号");
    name->clear();  // the hint, which the focus takes only in an active window
    test::typeText(name, QString::fromUtf8(leader));
    p.press(WindowId::Team, "按钮_加入队伍");
  };
  join(bob, "青云子");
  ASSERT_TRUE(eventually([&] { return alice.teamShown() == "青云子|白鹤|" && bob.teamShown() == "青云子|白鹤|"; }))
      << bob.teamShown().toStdString();

  // Each sees the other's avatar a second after the list.
  for (ZonePlayer* p : {&alice, &bob}) {
    TeamWindow* window = p->app->social().teamWindow();
    ASSERT_EQ(window->avatarTimer().period(), 1000);
    window->avatarTimer().fire();
    EXPECT_TRUE(eventually([&] {
      return p->control<ImageButton>(WindowId::Team, "超级按钮_队员1")->hasPicture() &&
             p->control<ImageButton>(WindowId::Team, "超级按钮_队员2")->hasPicture();
    }));
    EXPECT_FALSE(p->control<ImageButton>(WindowId::Team, "超级按钮_队员3")->hasPicture());
  }

  join(carol, "青云子");
  ASSERT_TRUE(eventually([&] {
    return alice.teamShown() == "青云子|白鹤|紫霞" && bob.teamShown() == "青云子|白鹤|紫霞" &&
           carol.teamShown() == "青云子|白鹤|紫霞";
  }));

  // A teammate's attributes in the small window; one's own name opens the sheet.
  bob.press(WindowId::Team, "超级按钮_队员1");
  ASSERT_TRUE(eventually([&] { return labelText(bob, WindowId::Teammate, "标签_道号") == "道号：青云子"; }));
  EXPECT_TRUE(labelText(bob, WindowId::Teammate, "标签_战力").startsWith("战力："));
  EXPECT_NE(labelText(bob, WindowId::Teammate, "标签_战力"), "战力：");
  bob.press(WindowId::Team, "超级按钮_队员2");
  EXPECT_TRUE(eventually([&] { return bob.windows().isOpen(WindowId::CharacterSheet); }));

  // The leader puts 紫霞 out: her window goes back to the forming panel.
  alice.dialogs.answerMessageBox(0);
  test::rightClick(alice.control(WindowId::Team, "超级按钮_队员3"));
  EXPECT_EQ(alice.dialogs.asked().back().text, "是否踢出队员：紫霞");
  ASSERT_TRUE(eventually([&] { return carol.teamShown().startsWith("无"); }));
  EXPECT_FALSE(membersPanelShown(carol));
  EXPECT_TRUE(eventually([&] { return alice.teamShown() == "青云子|白鹤|" && bob.teamShown() == "青云子|白鹤|"; }));

  // The leader leaves: the team passes to 白鹤.
  alice.press(WindowId::Team, "按钮_离开队伍");
  EXPECT_TRUE(eventually([&] { return bob.teamShown() == "白鹤||" && alice.teamShown().startsWith("无"); }));
}

TEST(SocialAgainstTheZone, APlayerJoinsTheSectOfTheRaceLearnsItsTechniqueAndLeaves) {
  test::ZoneHarness zone;
  zone.random.push({1});  // the second race: 妖族
  ZonePlayer p(zone, "baihe02", "白鹤", 2);
  ASSERT_EQ(p.app->state().playerStatus.race, "2");

  p.press(WindowId::GameScreen, "超级按钮_宗门");
  ASSERT_TRUE(p.windows().isOpen(WindowId::Sect));
  EXPECT_EQ(p.control<EditBox>(WindowId::Sect, "编辑框_宗门")->text(), "灵兽宗");
  EXPECT_FALSE(p.control(WindowId::Sect, "分组框_宗门")->isVisible());
  p.press(WindowId::Sect, "按钮_加入宗门");
  // Joined: the hall closes and the header's sect is asked again.
  ASSERT_TRUE(eventually([&] { return p.app->state().playerStatus.sect == "灵兽宗"; }));
  EXPECT_TRUE(eventually([&] { return !p.windows().isOpen(WindowId::Sect); }));

  // Contribution grows with cultivation in the sect.
  const int cost = test::shippedData().social.sect("灵兽宗")->techniqueCost;
  for (int round = 0; round < cost; ++round) zone.zone().tickNow();

  p.press(WindowId::GameScreen, "超级按钮_宗门");
  ASSERT_TRUE(p.control(WindowId::Sect, "分组框_宗门")->isVisible());
  ASSERT_TRUE(eventually(
      [&] { return labelText(p, WindowId::Sect, "标签_贡献") == QStringLiteral("宗门贡献：%1").arg(cost); }));
  EXPECT_EQ(labelText(p, WindowId::Sect, "标签_宗门"), "宗门名称：灵兽宗");
  EXPECT_EQ(labelText(p, WindowId::Sect, "标签_守护"), "护宗神兽：白泽");
  EXPECT_EQ(labelText(p, WindowId::Sect, "标签_功法"), "宗门功法：万兽诀");

  p.press(WindowId::Sect, "按钮_藏经阁");
  p.dialogs.answerMessageBox(0);
  p.press(WindowId::Sect, "按钮_学习功法1");
  // Looked for among all boxes: the rounds' own notices (a battle) may come after it.
  ASSERT_TRUE(eventually([&] {
    const auto& asked = p.dialogs.asked();
    return std::any_of(asked.begin(), asked.end(), [](const auto& a) { return a.text.contains("习得宗门功法万兽诀"); });
  }));
  p.press(WindowId::Sect, "按钮_基础信息");
  EXPECT_TRUE(eventually([&] { return labelText(p, WindowId::Sect, "标签_贡献") == "宗门贡献：0"; }));

  p.dialogs.answerMessageBox(0);
  p.press(WindowId::Sect, "按钮_退出宗门");
  ASSERT_TRUE(eventually([&] { return p.app->state().playerStatus.sect == "空"; }));
  EXPECT_TRUE(eventually([&] { return !p.windows().isOpen(WindowId::Sect); }));

  // The technique went with the sect.
  p.press(WindowId::GameScreen, "超级按钮_功法");
  p.press(WindowId::Skills, "超级按钮_法术");
  EXPECT_TRUE(eventually([&] { return labelText(p, WindowId::Skills, "标签_被动技能") == "暂未学习被动技能功法。"; }));
}

// The bag open, with the item of this ID chosen from its menu (entry).
void chooseFromBag(ZonePlayer& p, const char* id, int entry) {
  BagWindow* bag = p.app->bag().bagWindow();
  ASSERT_NE(bag, nullptr);
  int index = -1;
  ASSERT_TRUE(eventually([&] {
    for (int i = 0; bag->loaded() && i < static_cast<int>(bag->grid().cells.size()); ++i)
      if (bag->grid().cells[static_cast<std::size_t>(i)].record.id == id) index = i;
    return index >= 0;
  })) << id;
  auto* grid = bag->findChild<IconList*>("图标列表框_背包");
  p.dialogs.answerMenu(entry);
  test::rightClick(grid->viewport(), grid->visualRect(grid->model()->index(index, 0)).center());
}

void confirmQuantity(ZonePlayer& p, const char* typed) {
  QuantityPrompt* prompt = p.app->bag().prompter().openPrompt();
  ASSERT_NE(prompt, nullptr);
  auto* edit = prompt->findChild<EditBox*>("编辑框_数量");
  edit->setFocus();
  test::typeText(edit, QString::fromUtf8(typed));
  test::click(prompt->findChild<QPushButton*>("按钮_使用_出售"));
}

TEST(SocialAgainstTheZone, AMasteryIsRaisedAndTheSkillABookTaughtIsTrained) {
  test::ZoneHarness zone;
  ZonePlayer p(zone, "qingyun01", "青云子", 1);
  const int insight = test::shippedData().social.startInsight;

  p.press(WindowId::GameScreen, "超级按钮_功法");
  ASSERT_TRUE(eventually(
      [&] { return labelText(p, WindowId::Skills, "标签_感悟") == QStringLiteral("感悟：%1").arg(insight); }));
  p.press(WindowId::Skills, "按钮_武学_加");
  confirmQuantity(p, "3");
  ASSERT_TRUE(eventually([&] { return labelText(p, WindowId::Skills, "标签_武学精通") == "武学精通：3"; }));
  EXPECT_EQ(labelText(p, WindowId::Skills, "标签_感悟"), QStringLiteral("感悟：%1").arg(insight - 3));

  // The starter pack holds the manual of 御剑术; comprehending it teaches the skill.
  p.press(WindowId::GameScreen, "超级按钮_包裹");
  chooseFromBag(p, "50001", 0);
  confirmQuantity(p, "1");
  ASSERT_TRUE(p.windows().isOpen(WindowId::Skills));
  p.press(WindowId::Skills, "超级按钮_法术");
  ASSERT_EQ(labelText(p, WindowId::Skills, "标签_主动技能"), "暂未学习主动技能功法。");
  chooseFromBag(p, "40011", 0);
  // The skills window, open all along, redraws from the zone's answer.
  ASSERT_TRUE(
      eventually([&] { return labelText(p, WindowId::Skills, "标签_主动技能").startsWith("功法：御剑术   熟练：0"); }));
  p.press(WindowId::GameScreen, "超级按钮_包裹");
  p.press(WindowId::Skills, "按钮_增加熟练1");
  confirmQuantity(p, "4");
  EXPECT_TRUE(
      eventually([&] { return labelText(p, WindowId::Skills, "标签_主动技能").startsWith("功法：御剑术   熟练：4"); }));

  // Without a 忘元丹 the zone refuses to forget it.
  p.dialogs.answerMessageBox(0);
  p.press(WindowId::Skills, "按钮_遗忘法术1");
  EXPECT_TRUE(eventually([&] {
    const auto& asked = p.dialogs.asked();
    return std::any_of(asked.begin(), asked.end(), [](const auto& a) { return a.text.contains("背包中没有忘元丹"); });
  }));
  EXPECT_TRUE(labelText(p, WindowId::Skills, "标签_主动技能").startsWith("功法：御剑术"));
}

}  // namespace
}  // namespace qinglan
