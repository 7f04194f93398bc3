#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/message_router.h"
#include "core/response_dispatcher.h"

namespace qinglan {
namespace {

class RecordingUi : public UiSide {
 public:
  bool isOpen(WindowId w) const override { return open.count(w) > 0; }
  void post(Mailbox box) override { events.push_back(std::string("post ") + std::string(mailboxName(box))); }
  void startNoticeTimer() override { events.push_back("notice timer"); }
  void startDungeonCheckTimer() override { events.push_back("dungeon timer"); }
  void direct(MessageKind kind, const std::string& data) override {
    events.push_back("direct " + std::string(messageName(kind)) + " " + data);
  }
  std::set<WindowId> open;
  std::vector<std::string> events;
};

// The text a slot holds, whichever kind of slot it is.
using SlotText = std::function<std::string(const InboundSlots&)>;
SlotText slotText(DataSlot InboundSlots::*slot) {
  return [slot](const InboundSlots& s) { return (s.*slot).text(); };
}
SlotText slotText(std::string InboundSlots::*slot) {
  return [slot](const InboundSlots& s) { return s.*slot; };
}

struct RouterFixture : ::testing::Test {
  InboundSlots slots;
  PendingNotice notice;
  RecordingUi ui;
  MessageRouter router{slots, notice, ui};

  // The dispatcher hands the parse on; a caller with only the text hands
  // that. Both must route alike.
  bool handParse = true;

  std::vector<std::string> route(const std::string& json) {
    ui.events.clear();
    if (handParse) {
      if (auto message = parseMessage(json)) router.handleParsed(message->kind, std::move(message->data));
    } else if (auto message = decodeMessageText(json)) {
      router.handle(message->kind, message->data);
    }
    return ui.events;
  }
};

TEST_F(RouterFixture, WhatEachTypeStoresAndWakes) {
  using V = std::vector<std::string>;
  ui.open = {WindowId::GameScreen,
             WindowId::CharacterCreation,
             WindowId::CharacterSheet,
             WindowId::Skills,
             WindowId::Team,
             WindowId::Arena,
             WindowId::Boss};
  struct Case {
    std::string json;
    V events;
    SlotText slot;
    std::string stored;
  } cases[] = {
      {R"({"类型":"连接","数据":"欢迎"})", V{"direct 连接 欢迎"}, nullptr, ""},
      {R"({"类型":"注册","数据":"注册成功"})", V{"direct 注册 注册成功"}, nullptr, ""},
      {R"({"类型":"登录","数据":"登陆成功"})", V{"direct 登录 登陆成功"}, nullptr, ""},
      {R"({"类型":"下线","数据":"异地登录"})", V{"direct 下线 异地登录"}, nullptr, ""},
      {R"({"类型":"新建角色","数据":"角色创建成功"})", V{"direct 新建角色 角色创建成功"}, nullptr, ""},
      {R"({"类型":"基础三属性","数据":{"道号":"甲"}})", V{"post 标签_基础三属性"},
       slotText(&InboundSlots::baseAttributes), R"({"道号":"甲"})"},
      {R"({"类型":"人物属性","数据":{"种族":"1"}})", V{"post 标签_人物属性"}, slotText(&InboundSlots::characterSheet),
       R"({"种族":"1"})"},
      {R"({"类型":"灵石_背包","数据":{"灵石":120,"背包":{"1":{"ID":"5"}}}})", V{"post 标签_背包解析"},
       slotText(&InboundSlots::bagItems), R"({"1":{"ID":"5"}})"},
      {R"({"类型":"挂机","数据":{"灵石":"3"}})", V{"post 标签_修炼消息"}, slotText(&InboundSlots::idle),
       R"({"灵石":"3"})"},
      {R"({"类型":"渡劫","数据":"突破"})", V{"notice timer"}, nullptr, ""},
      {R"({"类型":"物品_购买","数据":"购买成功"})", V{"notice timer"}, nullptr, ""},
      {R"({"类型":"专精_技能属性","数据":{"a":1}})", V{"post 标签_技能属性"}, slotText(&InboundSlots::skillData),
       R"({"a":1})"},
      {R"({"类型":"队伍数据","数据":[1]})", V{"post 标签_队伍数据"}, slotText(&InboundSlots::teamData), "[1]"},
      {R"({"类型":"信息框","数据":"提示文字"})", V{"notice timer"}, nullptr, ""},
      {R"({"类型":"杂项消息","数据":{"类型":"战斗"}})", V{"post 标签_杂项消息反馈"}, slotText(&InboundSlots::misc),
       R"({"类型":"战斗"})"},
      {R"({"类型":"副本_置状态","数据":{"副本名称":"仙妖谷","时间":"30"}})", V{"dungeon timer"},
       slotText(&InboundSlots::dungeonTime), "30"},
      {R"({"类型":"副本_取结果","数据":"x"})", V{}, nullptr, ""},
      {R"({"类型":"取_排行榜","数据":"x"})", V{"post 标签_排行榜"}, nullptr, ""},
      {R"({"类型":"队伍_取队友战力","数据":"9"})", V{"post 标签_取队友战力"}, slotText(&InboundSlots::teammatePower),
       "9"},
      {R"({"类型":"喜结良缘_是否同意","数据":"m"})", V{"post 标签_喜结良缘_是否同意"},
       slotText(&InboundSlots::marriageAsk), "m"},
      {R"({"类型":"双修_是否同意","数据":"d"})", V{"post 标签_双修_是否同意"}, slotText(&InboundSlots::dualAsk), "d"},
      {R"({"类型":"交易_是否同意","数据":"t"})", V{"post 标签_交易_是否同意"}, slotText(&InboundSlots::tradeAsk), "t"},
      {R"({"类型":"交易_进入交易","数据":"e"})", V{"post 标签_交易_进入交易"}, slotText(&InboundSlots::tradeEnter),
       "e"},
      {R"({"类型":"交易_交易内容","数据":"c"})", V{"post 标签_交易内容"}, slotText(&InboundSlots::tradeContent), "c"},
      {R"({"类型":"演武榜数据","数据":"r"})", V{"post 标签_演武榜数据"}, slotText(&InboundSlots::arenaData), "r"},
      {R"({"类型":"BOSS血量","数据":"b"})", V{"post 标签_BOSS血量"}, slotText(&InboundSlots::bossHealth), "b"},
      {R"({"类型":"宗门_基础数据","数据":"s"})", V{"post 标签_通用"}, slotText(&InboundSlots::sectData), "s"},
  };
  ASSERT_EQ(std::size(cases), kMessageKindCount);
  for (bool parse : {true, false}) {
    SCOPED_TRACE(parse ? "parsed" : "as text");
    handParse = parse;
    slots = {};
    notice.clear();
    for (const auto& c : cases) {
      EXPECT_EQ(route(c.json), c.events) << c.json;
      if (c.slot) {
        EXPECT_EQ(c.slot(slots), c.stored) << c.json;
      }
    }
    EXPECT_EQ(slots.bagStones, "120");
    EXPECT_EQ(slots.dungeonName, "仙妖谷");
    EXPECT_EQ(slots.generalMailboxKind, "宗门_基础数据");
    EXPECT_EQ(notice.title, "提示");
    EXPECT_EQ(notice.text, "提示文字");
  }
}

TEST_F(RouterFixture, WindowBoundMessagesAreDroppedWhileTheirWindowIsClosed) {
  slots.teamData = "previous team";
  for (const char* json :
       {R"({"类型":"新建角色","数据":"x"})", R"({"类型":"基础三属性","数据":{}})", R"({"类型":"人物属性","数据":{}})",
        R"({"类型":"专精_技能属性","数据":{}})", R"({"类型":"队伍数据","数据":"new team"})",
        R"({"类型":"演武榜数据","数据":"x"})", R"({"类型":"BOSS血量","数据":"x"})"}) {
    EXPECT_TRUE(route(json).empty()) << json;
  }
  EXPECT_EQ(slots.teamData, "previous team");
}

TEST_F(RouterFixture, NoticesReplaceEachOtherAndNeedTheGameScreenForTheTimer) {
  EXPECT_TRUE(route(R"({"类型":"渡劫","数据":"first"})").empty());  // game screen closed
  EXPECT_EQ(notice.title, "渡劫提示");
  ui.open = {WindowId::GameScreen};
  route(R"({"类型":"信息框","数据":"one"})");
  route(R"({"类型":"物品_购买","数据":"two"})");
  EXPECT_EQ(notice.title, "购买物品");
  EXPECT_EQ(notice.text, "two");
}

TEST_F(RouterFixture, OddMessages) {
  for (bool parse : {true, false}) {
    SCOPED_TRACE(parse ? "parsed" : "as text");
    handParse = parse;
    // 挂机 without 数据 still wakes the feed, with an empty slot.
    slots.idle = "old";
    EXPECT_EQ(route(R"({"类型":"挂机"})"), (std::vector<std::string>{"post 标签_修炼消息"}));
    EXPECT_EQ(slots.idle, "");
    for (const char* dropped : {R"({"类型":"登录 ","数据":"x"})", R"({"数据":"x"})", R"(not json)", "",
                                R"({"类型":"未知","数据":"x"})", R"({"类型":1})"}) {
      EXPECT_TRUE(route(dropped).empty()) << dropped;
    }
    // A bag text that does not parse stores empty members.
    slots.bagStones = "old";
    route(R"({"类型":"灵石_背包","数据":"garbage"})");
    EXPECT_EQ(slots.bagStones, "");
    EXPECT_EQ(slots.bagItems, "");
    // Escapes in 数据 come out resolved, whichever way it arrives.
    route(R"({"类型":"杂项消息","数据":{"内容":"\u4e2d\"\n"}})");
    EXPECT_EQ(slots.misc, R"({"内容":"中\"\n"})");
    route(R"({"类型":"信息框","数据":"a\/b\u4e2d"})");
    EXPECT_EQ(notice.text, "a/b中");
  }
}

}  // namespace
}  // namespace qinglan
