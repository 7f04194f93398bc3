#include "shell/game_screen_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/message_router.h"
#include "protocol/wire_codec.h"

namespace qinglan {
namespace {

TEST(TownEntry, RefusedAboveFifty) {
  const std::pair<const char*, bool> cases[] = {{"50", false},  {"51", true},  {"", false},
                                                {"abc", false}, {"-3", false}, {"999999999999999999999", true}};
  for (auto [evil, refused] : cases) EXPECT_EQ(townEntryRefused(evil), refused) << evil;
}

TEST(ChatRoomUrl, SaltedDigestAndEncodedAccount) {
  EXPECT_EQ(chatRoomUrl("http://127.0.0.1:8087", "abc123", "pw", "青岚"),
            "http://127.0.0.1:8087/?user=abc123&pass=" + md5Hex("pw青岚"));
  // The salt's six UTF-8 bytes are what the chat service digests.
  EXPECT_EQ(md5Hex("pw青岚").size(), 32u);
  EXPECT_EQ(chatRoomUrl("http://h", "小明&pass=x#y z", "pw", "青岚"),
            "http://h/?user=%E5%B0%8F%E6%98%8E%26pass%3Dx%23y%20z&pass=" + md5Hex("pw青岚"));
}

TEST(AutoDungeon, CheckBoxRule) {
  EXPECT_EQ(autoDungeonClicked(true, "天道山").timerRunning, true);
  EXPECT_EQ(autoDungeonClicked(true, "天道山").ticked, true);
  AutoDungeonState noPlace = autoDungeonClicked(true, "");
  EXPECT_FALSE(noPlace.ticked);
  EXPECT_FALSE(noPlace.timerRunning);
  AutoDungeonState off = autoDungeonClicked(false, "天道山");
  EXPECT_FALSE(off.ticked);
  EXPECT_FALSE(off.timerRunning);
}

// The UI side of the router, with the game screen open and its notice timer
// recorded but not fired.
struct GameScreenSide : UiSide {
  bool isOpen(WindowId window) const override { return window == WindowId::GameScreen; }
  void post(Mailbox) override {}
  void startNoticeTimer() override { ++timerStarts; }
  void startDungeonCheckTimer() override {}
  void direct(MessageKind, const std::string&) override {}
  int timerStarts = 0;
};

TEST(Notices, TwoBeforeTheTimerFiresShowOnlyTheSecond) {
  InboundSlots slots;
  PendingNotice pending;
  GameScreenSide screen;
  MessageRouter router(slots, pending, screen);
  router.handle(MessageKind::InfoNotice, "第一条");
  router.handle(MessageKind::Tribulation, "第二条");
  EXPECT_EQ(screen.timerStarts, 2);

  auto shown = takePendingNotice(pending);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, "渡劫提示");
  EXPECT_EQ(shown->text, "第二条");
  EXPECT_TRUE(pending.empty());
  EXPECT_FALSE(takePendingNotice(pending));  // a second tick shows nothing
}

TEST(Backdrop, Pictures) {
  EXPECT_EQ(backdropPicture("地图_背景", false), "资源/背景/地图_背景.jpg");
  EXPECT_EQ(backdropPicture("渡劫_背景", true), "资源/背景/渡劫_背景.gif");
  ScriptedRandom random{1, 3};
  EXPECT_EQ(randomBackdropPicture(random), "资源/背景/背景_1.jpg");
  EXPECT_EQ(randomBackdropPicture(random), "资源/背景/背景_3.jpg");
  EXPECT_FALSE(backdropClosesWorldMap("地图_背景"));
  EXPECT_TRUE(backdropClosesWorldMap("宗门_背景"));
}

}  // namespace
}  // namespace qinglan

namespace qinglan {
namespace {

TEST(GuidePage, OnlyWebAddressesGoToTheBrowser) {
  struct Case {
    const char* address;
    bool web;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8087/index/gonglue", true},
      {"HTTPS://example.com/guide", true},
      {"http://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/index/gonglue", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.address), c.web) << c.address;
}

}  // namespace
}  // namespace qinglan
