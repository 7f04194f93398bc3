// Players meeting players through the whole client and the practice zone:
// a second player (a loopback client) proposes and is accepted in the
// client, which then shows the partner on the sheet, duels with and
// without a 战术 card; a third proposes while the box is open and is
// turned away; the arena takes challenges on Sunday only; the residence
// opens by the clock it is given.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "app/meeting_wiring.h"
#include "app/town_wiring.h"
#include "protocol/json_document.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/message_area.h"
#include "signed_in_client.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"
#include "ui/edit_box.h"
#include "ui/window_registry.h"
#include "zone_harness.h"

namespace qinglan {
namespace {

using std::chrono::seconds;

// A signed-in client that reads its feed.
class MeetingClient : public test::SignedInClient {
 public:
  using SignedInClient::SignedInClient;

  bool feedHas(const std::string& kind, const std::string& part) {
    const FeedRowStore& rows = app().gameScreen().screen()->messages().misc().rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows.at(i).kind == kind && rows.at(i).text.find(part) != std::string::npos) return true;
    return false;
  }
  bool opens(WindowId id) {
    return test::waitFor([&] { return app().windows().isOpen(id); });
  }
};

JsonDocument doc(const std::optional<test::ZoneMessage>& m) {
  JsonDocument d;
  if (m) d.parse(m->data);
  return d;
}

TEST(MeetingAgainstTheZone, APlayerMarriesAndDuels) {
  test::ZoneHarness zone;
  auto bob = zone.player("bob01", "紫霞仙子", 2);
  bob->send("物品_使用出售", {"打开", "1", "1"});
  ASSERT_TRUE(bob->waitFor(MessageKind::Misc));
  bob->send("物品_购买", {"30022", "1"});
  ASSERT_TRUE(bob->waitFor(MessageKind::Purchase));
  {
    auto card = zone.player("alice01", "青云子", 1);
    card->send("物品_购买", {"30021", "1"});
    ASSERT_TRUE(card->waitFor(MessageKind::Purchase));
  }
  MeetingClient alice(zone, "alice01");

  // The proposal is asked in whatever window, agreed, and kept in the feed.
  bob->forget();
  bob->send("喜结良缘", {"青云子"});
  ASSERT_TRUE(test::waitFor([&] { return alice.asked("道侣", "紫霞仙子托花月媒向你求亲"); }, seconds(10)));
  EXPECT_TRUE(test::waitFor([&] { return alice.feedHas("道侣", "求亲"); }, seconds(10)));
  EXPECT_TRUE(test::waitFor([&] { return alice.asked("道侣", "喜结良缘"); }, seconds(10)));

  test::click(alice.control(WindowId::GameScreen, "图片框_头像"));
  ASSERT_TRUE(alice.opens(WindowId::CharacterSheet));
  EXPECT_TRUE(test::waitFor(
      [&] {
        auto* partner = alice.control<QLabel>(WindowId::CharacterSheet, "标签_道侣");
        return partner && partner->text() == QStringLiteral("道侣：紫霞仙子");
      },
      seconds(10)));
  alice.app().windows().closeNow(WindowId::CharacterSheet);

  // A duel with the one card is fought; the next, without, is refused by the zone.
  test::click(alice.control(WindowId::GameScreen, "超级按钮_修炼"));
  ASSERT_TRUE(alice.opens(WindowId::Cultivation));
  alice.control<EditBox>(WindowId::Cultivation, "编辑框_道号_挑战")->setText(QStringLiteral("紫霞仙子"));
  bob->forget();
  test::click(alice.control(WindowId::Cultivation, "按钮_挑战"));
  EXPECT_TRUE(alice.asked("挑战", "您将挑战：紫霞仙子。该操作将直接消耗一张战术，是否继续？"));
  bool told = false;
  while (auto m = bob->waitFor(MessageKind::Misc))
    if ((told = doc(m).text("内容").find("青云子向你发起切磋") != std::string::npos)) break;
  EXPECT_TRUE(told) << "the other player sees the fight";
  EXPECT_TRUE(test::waitFor([&] { return alice.feedHas("战斗", "紫霞仙子切磋"); }, seconds(10)));
  test::click(alice.control(WindowId::Cultivation, "按钮_挑战"));
  EXPECT_TRUE(test::waitFor([&] { return alice.asked("切磋", "没有战术"); }, seconds(10)));
}

// The arena keeper is in town on Sundays only; a client that opens the
// arena on another day anyway is turned away by the zone. On Sunday an
// empty place is taken and the ranking redrawn.
TEST(MeetingAgainstTheZone, TheArenaTakesChallengesOnSundayOnly) {
  struct Case {
    DateTime at;
    bool open;
  };
  for (const Case& c : {Case{{2024, 3, 15, 10, 0, 0}, false}, Case{{2024, 3, 17, 10, 0, 0}, true}}) {
    SCOPED_TRACE(c.open ? "Sunday" : "Friday");
    test::ZoneHarness zone;
    zone.clock.set(c.at);
    zone.player("alice03", "青云子", 1)->close();
    MeetingClient alice(zone, "alice03");
    alice.app().town().doors().arena(alice.app().gameScreen().screen());
    ASSERT_TRUE(alice.opens(WindowId::Arena));
    test::click(alice.control(WindowId::Arena, "超级按钮_榜三"));
    EXPECT_TRUE(alice.asked("挑战", "请确认您要挑战："));
    if (c.open) {
      EXPECT_TRUE(test::waitFor(
          [&] {
            return alice.control<QPushButton>(WindowId::Arena, "超级按钮_榜三")->text() == QStringLiteral("青云子");
          },
          seconds(10)));
    } else {
      EXPECT_TRUE(test::waitFor([&] { return alice.asked("演武", "擂台使者今日不在"); }, seconds(10)));
      EXPECT_TRUE(alice.control<QPushButton>(WindowId::Arena, "超级按钮_榜三")->text().isEmpty());
    }
    test::click(alice.control(WindowId::Arena, "按钮_离开"));
    EXPECT_FALSE(alice.app().windows().isOpen(WindowId::Arena));
  }
}

// Three players meet: while 紫霞仙子's box for 青云子's proposal is open, 玄真
// proposes too and is turned away; 同意 binds her to 青云子, whose proposal
// she read.
TEST(MeetingAgainstTheZone, AgreeingBindsToTheProposalOnTheScreen) {
  test::ZoneHarness zone;
  zone.player("bob04", "紫霞仙子", 1)->close();
  auto alice = zone.player("alice04", "青云子", 2);
  auto carol = zone.player("carol04", "玄真", 3);
  for (auto* suitor : {alice.get(), carol.get()}) {
    suitor->send("物品_使用出售", {"打开", "1", "1"});  // the starter pack's stones
    ASSERT_TRUE(suitor->waitFor(MessageKind::Misc));
    suitor->send("物品_购买", {"30022", "1"});
    ASSERT_TRUE(suitor->waitFor(MessageKind::Purchase));
  }
  MeetingClient bob(zone, "bob04");
  std::string carolTold;
  bool once = false;
  bob.dialogs.whileBoxOpen([&] {
    const auto& box = bob.dialogs.asked().back();
    if (once || box.title != QStringLiteral("道侣") || !box.text.contains(QStringLiteral("求亲"))) return;
    once = true;
    carol->forget();
    carol->send("喜结良缘", {"紫霞仙子"});
    carolTold = doc(carol->waitFor(MessageKind::Misc)).text("内容");
  });
  alice->send("喜结良缘", {"紫霞仙子"});
  ASSERT_TRUE(test::waitFor([&] { return bob.asked("道侣", "青云子托花月媒向你求亲"); }, seconds(10)));
  EXPECT_EQ(carolTold, "紫霞仙子正在答复另一位道友的求亲，请稍后再来。");
  EXPECT_TRUE(test::waitFor([&] { return bob.asked("道侣", "恭喜青云子与紫霞仙子喜结良缘"); }, seconds(10)));
  EXPECT_FALSE(bob.asked("道侣", "玄真托花月媒向你求亲")) << "no second box";
  bob.dialogs.whileBoxOpen({});

  test::click(bob.control(WindowId::GameScreen, "图片框_头像"));
  ASSERT_TRUE(bob.opens(WindowId::CharacterSheet));
  EXPECT_TRUE(test::waitFor(
      [&] {
        auto* partner = bob.control<QLabel>(WindowId::CharacterSheet, "标签_道侣");
        return partner && partner->text() == QStringLiteral("道侣：青云子");
      },
      seconds(10)));
}

TEST(MeetingAgainstTheZone, TheResidenceOpensByTheHourOfTheClockItIsGiven) {
  test::ZoneHarness zone;
  zone.player("alice02", "青云子", 1)->close();
  MeetingClient alice(zone, "alice02");
  struct Case {
    int hour, minute;
    bool night;
  };
  for (const Case& c : {Case{21, 59, false}, Case{22, 0, true}, Case{6, 59, true}, Case{7, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    FixedClock clock({2024, 3, 15, c.hour, c.minute, 0});
    alice.app().meeting().setResidenceClock(&clock);
    test::click(alice.control(WindowId::GameScreen, "超级按钮_仙府"));
    ASSERT_TRUE(alice.opens(WindowId::Residence));
    EXPECT_EQ(alice.control(WindowId::Residence, "按钮_喜结良缘")
                  ->isVisibleTo(alice.app().windows().find(WindowId::Residence)),
              c.night);
    EXPECT_EQ(alice.control<QLabel>(WindowId::Residence, "标签_对话内容")->text(),
              c.night ? QStringLiteral("夜深静，良辰时。") : QStringLiteral("仙路漫漫，怎可怠慢。"));
    test::click(alice.control(WindowId::Residence, "按钮_离开"));
    ASSERT_FALSE(alice.app().windows().isOpen(WindowId::Residence));
    alice.app().meeting().setResidenceClock(nullptr);
  }
}

}  // namespace
}  // namespace qinglan
