#include <gtest/gtest.h>

#include <string>

#include "core/response_dispatcher.h"
#include "protocol/clock.h"
#include "protocol/wire_codec.h"

namespace qinglan {
namespace {

const DateTime kDec15{2026, 12, 15, 23, 59, 59};
const DateTime kDec16{2026, 12, 16, 0, 0, 1};

TEST(WireCodec, YesterdaysBodyIsDroppedAfterMidnight) {
  std::string text = R"({"类型":"挂机","数据":{"灵石":"3"}})";
  std::string body = encryptBody(text, kDec15, "yy-M-ddqlx");
  FixedClock clock(kDec16);
  WireCodec codec(clock);
  EXPECT_FALSE(decodeMessage(codec, body).has_value());
  clock.set(kDec15);
  auto message = decodeMessage(codec, body);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->kind, MessageKind::Idle);
}

}  // namespace
}  // namespace qinglan
