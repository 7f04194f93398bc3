#include <gtest/gtest.h>

#include "protocol/pack_framer.h"

namespace qinglan {
namespace {

std::string header(std::uint32_t word) {
  std::string h;
  for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>((word >> (8 * i)) & 0xFF));
  return h;
}

TEST(PackFramer, HeaderWordCarriesFlagAndLength) {
  EXPECT_EQ(framePack("abc"), header(0xFFC00003) + "abc");
  EXPECT_TRUE(framePack("").empty());
  EXPECT_EQ(framePack(std::string(kMaxPackBody, 'x')).size(), kMaxPackBody + 4);
  EXPECT_TRUE(framePack(std::string(kMaxPackBody + 1, 'x')).empty());
}

TEST(PackFramer, ReassemblesSplitAndCoalescedPacks) {
  std::string stream = framePack("first") + framePack("second body") + framePack("3");
  // Every way of cutting the stream in two or three pieces gives the same bodies.
  for (std::size_t a = 0; a <= stream.size(); ++a) {
    for (std::size_t b = a; b <= stream.size(); b += 5) {
      PackFramer framer;
      std::vector<std::string> bodies;
      ASSERT_TRUE(framer.feed(stream.substr(0, a), bodies));
      ASSERT_TRUE(framer.feed(stream.substr(a, b - a), bodies));
      ASSERT_TRUE(framer.feed(stream.substr(b), bodies));
      ASSERT_EQ(bodies, (std::vector<std::string>{"first", "second body", "3"})) << a << "/" << b;
      EXPECT_EQ(framer.pending(), 0u);
    }
  }
}

TEST(PackFramer, ByteByByte) {
  std::string stream = framePack("one") + framePack("two");
  PackFramer framer;
  std::vector<std::string> bodies;
  for (char c : stream) ASSERT_TRUE(framer.feed(std::string_view(&c, 1), bodies));
  EXPECT_EQ(bodies, (std::vector<std::string>{"one", "two"}));
}

TEST(PackFramer, HeaderErrorsCorruptTheStream) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t maxBody;
  } cases[] = {
      {"wrong flag", header(0x00000003) + "abc", kMaxPackBody},
      {"flag one off", header(0xFF800003) + "abc", kMaxPackBody},
      {"zero length", header(0xFFC00000), kMaxPackBody},
      {"above the maximum", header(0xFFC00000 | 65537), 65536},
      {"good pack then a bad header", framePack("ok") + header(0x12345678), kMaxPackBody},
  };
  for (const auto& c : cases) {
    PackFramer framer(c.maxBody);
    std::vector<std::string> bodies;
    EXPECT_FALSE(framer.feed(c.bytes, bodies)) << c.what;
    EXPECT_TRUE(framer.corrupt()) << c.what;
    EXPECT_FALSE(framer.feed(framePack("later"), bodies)) << c.what;
    EXPECT_LE(bodies.size(), 1u) << c.what;
  }
}

}  // namespace
}  // namespace qinglan
