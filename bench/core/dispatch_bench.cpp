// The codec and the dispatcher against their floor: the least work a
// message needs once the day's key is known, written here with OpenSSL and
// iconv directly, independently of the program's own code: RC4 from the
// day's key schedule prepared once (a copy of it per message, as every
// message starts at keystream position 0) and the GBK conversion with iconv,
// both into buffers that are reused; for routing, that plus a RapidJSON
// in-place parse of the same text. Prints one goal line per case and size
// (the floor's time divided by ours). With --benchmark_filter the same cases
// run as Google Benchmarks instead.

// The floor keeps the schedule in OpenSSL's own RC4 state, which only the
// low-level (deprecated) interface lets one copy.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rc4.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/message_router.h"
#include "core/response_dispatcher.h"
#include "core/ui_hand_over.h"
#include "protocol/json_document.h"
#include "protocol/text.h"
#include "protocol/timestamp_format.h"
#include "protocol/wire_codec.h"
#include "support/side_by_side.h"

namespace {

using namespace qinglan;

constexpr std::size_t kSizes[] = {100, 300, 4096};

// A 杂项消息 of about `gbkBytes` bytes on the wire.
std::string messageOfSize(std::size_t gbkBytes) {
  const std::vector<std::string_view> phrase =
      splitCharacters("你在仙妖谷遭遇了一只修炼千年的狐妖，激战30回合后将其击败，获得灵石120枚，修为增加300点。");
  std::string content;
  auto text = [&] { return R"({"类型":"杂项消息","数据":{"类型":"战斗","内容":")" + content + R"("}})"; };
  for (std::size_t i = 0; gbkLength(text()) < gbkBytes; ++i) content += phrase[i % phrase.size()];
  return text();
}

// The floor, with OpenSSL and iconv and nothing of ours. Everything that
// can be prepared or opened once is (the key schedule, iconv handles,
// buffers).
class Floor {
 public:
  explicit Floor(std::string_view keyText) : gbk_(1 << 16), utf8_(1 << 16) {
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    unsigned char key[16];
    dailyKey(keyText, key);
    RC4_set_key(&schedule_, sizeof key, key);
    toUtf8_ = iconv_open("UTF-8", "GBK");
    toGbk_ = iconv_open("GBK", "UTF-8");
  }
  ~Floor() {
    iconv_close(toGbk_);
    iconv_close(toUtf8_);
  }

  // The UTF-8 text of a body, zero-terminated in a buffer of the floor's.
  char* decrypt(std::string_view body) {
    rc4(body.data(), gbk_.data(), body.size());
    const std::size_t n = convert(toUtf8_, gbk_.data(), body.size(), utf8_);
    utf8_[n] = '\0';
    return utf8_.data();
  }

  // The body of a UTF-8 text, in a buffer of the floor's.
  std::string_view encrypt(std::string_view text) {
    const std::size_t n = convert(toGbk_, text.data(), text.size(), gbk_);
    rc4(gbk_.data(), utf8_.data(), n);
    return {utf8_.data(), n};
  }

  // Deciphered and parsed in place; the parse's member count.
  unsigned route(std::string_view body) {
    char* text = decrypt(body);
    rapidjson::Document doc;
    doc.ParseInsitu(text);
    return doc.IsObject() ? doc.MemberCount() : 0;
  }

 private:
  // MD5 of the key text as hex, MD5 of that, its first 5 bytes and 11 zeros:
  // once, for the day.
  static void dailyKey(std::string_view keyText, unsigned char (&key)[16]) {
    EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    unsigned char digest[16];
    unsigned int length = 0;
    EVP_Digest(keyText.data(), keyText.size(), digest, &length, md5, nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    char hex[32];
    for (int i = 0; i < 16; ++i) {
      hex[2 * i] = kHex[digest[i] >> 4];
      hex[2 * i + 1] = kHex[digest[i] & 15];
    }
    EVP_Digest(hex, sizeof hex, digest, &length, md5, nullptr);
    EVP_MD_free(md5);
    std::memset(key, 0, sizeof key);
    std::memcpy(key, digest, 5);
  }

  void rc4(const char* in, char* out, std::size_t n) {
    RC4_KEY state = schedule_;  // keystream position 0
    RC4(&state, n, reinterpret_cast<const unsigned char*>(in), reinterpret_cast<unsigned char*>(out));
  }

  static std::size_t convert(iconv_t cd, const char* in, std::size_t n, std::vector<char>& out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    char* dst = out.data();
    std::size_t outLeft = out.size() - 1;
    iconv(cd, &src, &n, &dst, &outLeft);
    return static_cast<std::size_t>(dst - out.data());
  }

  RC4_KEY schedule_{};
  iconv_t toUtf8_;
  iconv_t toGbk_;
  std::vector<char> gbk_;
  std::vector<char> utf8_;
};

class NullUi : public UiSide {
 public:
  bool isOpen(WindowId) const override { return true; }
  void post(Mailbox) override { ++posts; }
  void startNoticeTimer() override {}
  void startDungeonCheckTimer() override {}
  void direct(MessageKind, const std::string&) override {}
  long posts = 0;
};

// Our side as the client runs it: the system clock, the codec, the
// dispatcher and router.
struct Ours {
  SystemClock clock;
  WireCodec codec{clock};
  InboundSlots slots;
  PendingNotice notice;
  NullUi ui;
  MessageRouter router{slots, notice, ui};
  InlineHandOver handOver;
  ResponseDispatcher dispatcher{codec, handOver, router};
};

struct Case {
  std::string text;
  std::string body;
};

Case caseOfSize(const Ours& ours, std::size_t size) {
  Case c{messageOfSize(size), {}};
  c.body = ours.codec.encryptBody(c.text);
  return c;
}

std::string todaysKeyText() { return keyText(SystemClock().now(), WireCodec::kDefaultDatePicture); }

// Both sides must do the same job before they are timed.
bool sameResults(Floor& floor, Ours& ours, const Case& c) {
  const std::string_view floorBody = floor.encrypt(c.text);
  if (floorBody != c.body) return false;
  if (std::string(floor.decrypt(c.body)) != ours.codec.decryptBody(c.body)) return false;
  const long before = ours.ui.posts;
  ours.dispatcher.dispatch(c.body);
  return ours.ui.posts == before + 1 && ours.slots.misc == JsonDocument::fromText(c.text).text("数据") &&
         floor.route(c.body) == 2;
}

void printGoals() {
  Ours ours;
  Floor floor(todaysKeyText());
  for (std::size_t size : kSizes) {
    const Case c = caseOfSize(ours, size);
    if (!sameResults(floor, ours, c)) {
      std::printf("the floor and ours disagree on a %zu-byte message\n", size);
      continue;
    }
    const int batch = static_cast<int>(std::max<std::size_t>(50, 400'000 / c.body.size()));
    const std::string bytes = std::to_string(c.body.size()) + " B";
    auto decrypt = bench::interleave([&] { benchmark::DoNotOptimize(floor.decrypt(c.body)); },
                                     [&] { benchmark::DoNotOptimize(ours.codec.decryptBody(c.body)); }, 61, batch);
    bench::printGoal("decrypt " + bytes, "us", decrypt.floor / 1000, decrypt.ours / 1000, 0.8);
    auto encrypt = bench::interleave([&] { benchmark::DoNotOptimize(floor.encrypt(c.text)); },
                                     [&] { benchmark::DoNotOptimize(ours.codec.encryptBody(c.text)); }, 61, batch);
    bench::printGoal("encrypt " + bytes, "us", encrypt.floor / 1000, encrypt.ours / 1000, 0.8);
    auto route = bench::interleave([&] { benchmark::DoNotOptimize(floor.route(c.body)); },
                                   [&] { ours.dispatcher.dispatch(c.body); }, 61, batch);
    bench::printGoal("decipher + parse + route " + bytes, "us", route.floor / 1000, route.ours / 1000, 0.7);
  }
}

// The same cases one at a time, for a closer look.
void BM_FloorRoute(benchmark::State& state) {
  Ours ours;
  Floor floor(todaysKeyText());
  const Case c = caseOfSize(ours, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(floor.route(c.body));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.body.size()));
}
void BM_OurRoute(benchmark::State& state) {
  Ours ours;
  const Case c = caseOfSize(ours, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) ours.dispatcher.dispatch(c.body);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.body.size()));
}
void BM_FloorDecrypt(benchmark::State& state) {
  Ours ours;
  Floor floor(todaysKeyText());
  const Case c = caseOfSize(ours, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(floor.decrypt(c.body));
}
void BM_OurDecrypt(benchmark::State& state) {
  Ours ours;
  const Case c = caseOfSize(ours, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ours.codec.decryptBody(c.body));
}
void BM_FloorEncrypt(benchmark::State& state) {
  Ours ours;
  Floor floor(todaysKeyText());
  const Case c = caseOfSize(ours, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(floor.encrypt(c.text));
}
void BM_OurEncrypt(benchmark::State& state) {
  Ours ours;
  const Case c = caseOfSize(ours, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ours.codec.encryptBody(c.text));
}

}  // namespace

BENCHMARK(BM_FloorDecrypt)->Arg(100)->Arg(300)->Arg(4096);
BENCHMARK(BM_OurDecrypt)->Arg(100)->Arg(300)->Arg(4096);
BENCHMARK(BM_FloorEncrypt)->Arg(100)->Arg(300)->Arg(4096);
BENCHMARK(BM_OurEncrypt)->Arg(100)->Arg(300)->Arg(4096);
BENCHMARK(BM_FloorRoute)->Arg(100)->Arg(300)->Arg(4096);
BENCHMARK(BM_OurRoute)->Arg(100)->Arg(300)->Arg(4096);

int main(int argc, char** argv) {
  bool googleBenchmarks = false;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) googleBenchmarks = true;
  if (googleBenchmarks) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }
  printGoals();
  return 0;
}
