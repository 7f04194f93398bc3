#include <gtest/gtest.h>

#include <set>

#include "core/request_envelope.h"
#include "protocol/clock.h"
#include "protocol/request_table.h"
#include "protocol/wire_codec.h"

namespace qinglan {
namespace {

TEST(RequestTable, FortySevenUniqueTypes) {
  std::set<std::string_view> names;
  for (const auto& t : requestTypes()) names.insert(t.name);
  EXPECT_EQ(requestTypes().size(), 47u);
  EXPECT_EQ(names.size(), 47u);
  EXPECT_FALSE(findRequestType("登录 ").has_value());
}

TEST(RequestEnvelope, ShapesOfTheWire) {
  SessionCredentials none;
  SessionCredentials player{"道友", R"(p"a\ss)"};
  struct Case {
    const char* type;
    const SessionCredentials* who;
    std::vector<std::string_view> values;
    std::string expected;
  } cases[] = {
      {"基础三属性", &none, {}, R"({"类型":"基础三属性","数据":{"账号":"","密码":""}})"},
      {"登录", &player, {"abc123"}, R"({"类型":"登录","数据":{"账号":"道友","密码":"p\"a\\ss","机器码":"abc123"}})"},
      {"物品_使用出售",
       &player,
       {"使用", "3", "1"},
       R"({"类型":"物品_使用出售","数据":{"账号":"道友","密码":"p\"a\\ss","类型":"使用","背包ID":"3","数量":"1"}})"},
      {"户部_修改密码",
       &player,
       {"新", "m"},
       R"({"类型":"户部_修改密码","数据":{"账号":"道友","密码":"p\"a\\ss","新密码":"新","机器码":"m"}})"},
      {"物品_使用出售", &player, {"使用"}, ""},  // too few values
      {"不存在", &player, {}, ""},
  };
  for (const auto& c : cases) {
    std::string text;
    switch (c.values.size()) {
      case 0: text = buildRequest(c.type, *c.who); break;
      case 1: text = buildRequest(c.type, *c.who, {c.values[0]}); break;
      case 2: text = buildRequest(c.type, *c.who, {c.values[0], c.values[1]}); break;
      default: text = buildRequest(c.type, *c.who, {c.values[0], c.values[1], c.values[2]}); break;
    }
    EXPECT_EQ(text, c.expected) << c.type;
  }
}

class RecordingSink : public PackSink {
 public:
  bool sendPack(std::string_view body) override {
    bodies.emplace_back(body);
    return accept;
  }
  std::vector<std::string> bodies;
  bool accept = true;
};

TEST(RequestSender, EnciphersWithTheDayKeyAndUsesTheCredentials) {
  FixedClock clock({2026, 12, 15, 10, 0, 0});
  WireCodec codec(clock);
  RecordingSink sink;
  SessionCredentials credentials{"acc", "pw"};
  RequestSender sender(codec, sink, credentials);

  EXPECT_TRUE(sender.sendSect("宗门_加入", "天道山"));
  EXPECT_TRUE(sender.sendDungeonState("仙妖谷"));
  EXPECT_TRUE(sender.sendAs({"typed", "typedpw"}, "注册", {"m"}));
  EXPECT_FALSE(sender.send("未知类型"));
  ASSERT_EQ(sink.bodies.size(), 3u);
  EXPECT_EQ(codec.decryptBody(sink.bodies[0]),
            R"({"类型":"宗门_加入","数据":{"账号":"acc","密码":"pw","数据":"天道山"}})");
  EXPECT_EQ(codec.decryptBody(sink.bodies[1]),
            R"({"类型":"副本_置状态","数据":{"账号":"acc","密码":"pw","副本名称":"仙妖谷"}})");
  EXPECT_EQ(codec.decryptBody(sink.bodies[2]),
            R"({"类型":"注册","数据":{"账号":"typed","密码":"typedpw","机器码":"m"}})");

  // Credentials are read at send time, not copied when the sender was made.
  credentials.account = "later";
  sender.sendBare("灵石_背包");
  EXPECT_NE(codec.decryptBody(sink.bodies.back()).find("\"later\""), std::string::npos);

  sink.accept = false;
  EXPECT_FALSE(sender.sendBare("基础三属性"));
}

}  // namespace
}  // namespace qinglan
