#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "protocol/text.h"
#include "protocol/timestamp_format.h"
#include "protocol/wire_codec.h"

namespace qinglan {
namespace {

std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

const DateTime kDec15{2026, 12, 15, 23, 59, 59};
const DateTime kDec16{2026, 12, 16, 0, 0, 1};

// Expected values computed outside this code (Python hashlib and a textbook RC4).
TEST(WireCodec, KnownAnswers) {
  EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(md5Hex("0"), "cfcd208495d565ef66e7dff9f98764da");

  EXPECT_EQ(keyText(kDec15, "yy-M-ddqlx"), "26-12-15qlx");
  EXPECT_EQ(keyText({2023, 2, 5}, "yy-M-ddqlx"), "23-2-05qlx");
  EXPECT_EQ(dailyPassword(kDec15, "yy-M-ddqlx"), "a4c0018270e1c1cdffa0188bc84a04bb");
  EXPECT_EQ(dailyPassword({2023, 2, 5}, "yy-M-ddqlx"), "63da8c7711bd6568322b5d84d19d6a16");

  auto key = rc4KeyFor("a4c0018270e1c1cdffa0188bc84a04bb");
  EXPECT_EQ(hex(std::string_view(reinterpret_cast<const char*>(key.data()), key.size())),
            "f238f9148c0000000000000000000000");

  std::string body = encryptBody(R"({"类型":"挂机","数据":{"灵石":"3","修为":"0"}})", kDec15, "yy-M-ddqlx");
  EXPECT_EQ(hex(body), "a55aa4b0de77e4949316d6ef920bb8114604703d0e469cc383ce3c82d4ba36af8798745f7af29e9dc01e71637ac8");
}

TEST(WireCodec, RoundTripAndKeystreamRestartsPerMessage) {
  std::string text = R"({"类型":"登录","数据":{"账号":"道友","密码":"p\"w"}})";
  std::string a = encryptBody(text, kDec15, "yy-M-ddqlx");
  std::string b = encryptBody(text, kDec15, "yy-M-ddqlx");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.size(), gbkLength(text));
  EXPECT_EQ(decryptBody(a, kDec15, "yy-M-ddqlx"), text);
}

TEST(WireCodec, EdgeCases) {
  EXPECT_TRUE(encryptBody("", kDec15, "yy-M-ddqlx").empty());
  EXPECT_TRUE(decryptBody("", kDec15, "yy-M-ddqlx").empty());
  // A zero byte in the plaintext cuts it.
  std::string withZero = std::string("{\"a\":1}\0tail", 12);
  std::string body = encryptBody(withZero, kDec15, "yy-M-ddqlx");
  EXPECT_EQ(body.size(), 12u);
  EXPECT_EQ(decryptBody(body, kDec15, "yy-M-ddqlx"), "{\"a\":1}");
}

// A clock the test moves while other threads read it.
class SharedClock final : public Clock {
 public:
  explicit SharedClock(DateTime at) : at_(at) {}
  DateTime now() const override {
    std::lock_guard lock(mutex_);
    return at_;
  }
  void set(DateTime at) {
    std::lock_guard lock(mutex_);
    at_ = at;
  }

 private:
  mutable std::mutex mutex_;
  DateTime at_;
};

// Bodies each of `threads` threads enciphers at once, `rounds` each.
std::vector<std::string> encipherFromThreads(const WireCodec& codec, std::string_view text, int threads, int rounds) {
  std::vector<std::string> bodies(static_cast<std::size_t>(threads * rounds));
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t) {
    running.emplace_back([&, t] {
      for (int r = 0; r < rounds; ++r) bodies[static_cast<std::size_t>(t * rounds + r)] = codec.encryptBody(text);
    });
  }
  for (auto& thread : running) thread.join();
  return bodies;
}

TEST(WireCodec, TheKeptKeyChangesExactlyAtMidnightOnEveryThread) {
  const std::string text = R"({"类型":"挂机","数据":{"灵石":"3"}})";
  const DateTime lastSecond{2026, 12, 15, 23, 59, 59};
  const DateTime midnight{2026, 12, 16, 0, 0, 0};
  const std::string before = encryptBody(text, lastSecond, "yy-M-ddqlx");
  const std::string after = encryptBody(text, midnight, "yy-M-ddqlx");
  ASSERT_NE(before, after);

  SharedClock clock(lastSecond);
  WireCodec codec(clock);
  for (const std::string& body : encipherFromThreads(codec, text, 4, 50)) EXPECT_EQ(body, before);
  EXPECT_EQ(codec.keyDerivations(), 1) << "one key for the whole day, whichever thread asks";

  clock.set(midnight);
  for (const std::string& body : encipherFromThreads(codec, text, 4, 50)) EXPECT_EQ(body, after);
  EXPECT_EQ(codec.keyDerivations(), 2);
  EXPECT_EQ(codec.decryptBody(after), text);
  EXPECT_TRUE(codec.decryptBody(before).find("挂机") == std::string::npos) << "yesterday's body no longer reads";

  // A clock put back (the player changed it) gets its own day's key again.
  clock.set(lastSecond);
  EXPECT_EQ(codec.encryptBody(text), before);
  EXPECT_EQ(codec.decryptBody(before), text);
}

TEST(WireCodec, CodecsOnOneThreadKeepTheirOwnKeys) {
  // A thread keeps the schedule it last used: codecs of other date pictures
  // (or one made where another was) must not read it as theirs.
  const std::string text = R"({"类型":"挂机","数据":{"灵石":"3"}})";
  FixedClock clock(kDec15);
  for (int round = 0; round < 2; ++round) {
    auto daily = std::make_unique<WireCodec>(clock);
    auto other = std::make_unique<WireCodec>(clock, "yyyy-MM-dd");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(daily->encryptBody(text), encryptBody(text, kDec15, "yy-M-ddqlx"));
      EXPECT_EQ(other->encryptBody(text), encryptBody(text, kDec15, "yyyy-MM-dd"));
    }
  }
}

TEST(WireCodec, ThreadsEncipheringWhileTheDateFlipsNeverMixKeys) {
  const std::string text = R"({"类型":"杂项消息","数据":{"内容":"道友"}})";
  const DateTime day1{2026, 12, 15, 23, 59, 59};
  const DateTime day2{2026, 12, 16, 0, 0, 0};
  const std::string body1 = encryptBody(text, day1, "yy-M-ddqlx");
  const std::string body2 = encryptBody(text, day2, "yy-M-ddqlx");
  SharedClock clock(day1);
  WireCodec codec(clock);
  std::atomic<bool> done{false};
  std::atomic<int> wrong{0};
  std::atomic<int> messages{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 3; ++t) {
    workers.emplace_back([&] {
      while (!done.load()) {
        const std::string body = codec.encryptBody(text);
        if (body != body1 && body != body2) ++wrong;
        const std::string back = codec.decryptBody(body);
        if (back != text && back.find("杂项消息") != std::string::npos) ++wrong;
        ++messages;
      }
    });
  }
  // Flip the date under them until they have sent a good number of messages.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int flip = 0; messages.load() < 3000 && std::chrono::steady_clock::now() < deadline; ++flip)
    clock.set(flip % 2 ? day1 : day2);
  done = true;
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(Timestamp, Pictures) {
  const DateTime t{2026, 3, 7, 14, 5, 9};
  const DateTime morning{2009, 11, 28, 0, 30, 0};
  struct Case {
    DateTime at;
    std::optional<std::string_view> date, time;
    bool force24;
    std::string expected;
  } cases[] = {
      {t, std::nullopt, "hh:mm:ss", true, "14:05:09"},
      {t, std::nullopt, "hh:mm:ss", false, "02:05:09"},
      {t, std::nullopt, "h:m:s tt", false, "2:5:9 PM"},
      {morning, std::nullopt, "hh t", false, "12 A"},
      {t, std::nullopt, "HH", false, "14"},
      {t, "yyyy-MM-dd", std::nullopt, false, "2026-03-07"},
      {t, "y/d/M", std::nullopt, false, "6/7/3"},
      {morning, "yy'y'M", "H", false, "09y110"},
      {t, "'it''s' d", std::nullopt, false, "it's 7"},
      {t, std::nullopt, std::nullopt, false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(formatTimestamp(c.at, c.date, c.time, c.force24), c.expected) << c.expected;
  EXPECT_EQ(clockStamp({2026, 1, 1, 7, 5, 9}), "07:05:09");
  std::string longPicture(60, 'x');
  EXPECT_EQ(formatTimestamp(t, longPicture, std::nullopt, false).size(), 50u);
}

}  // namespace
}  // namespace qinglan
