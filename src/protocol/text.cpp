#include "protocol/text.h"

#include <iconv.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace qinglan {
namespace {

// One converter per thread and direction: iconv handles are not shareable,
// and opening one per call costs more than the conversion of a short text.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // (iconv_t)-1 is iconv_open's own failure value.
  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }  // NOLINT(performance-no-int-to-ptr)

  // Converts text; on a sequence that cannot be converted, writes "?" and
  // skips `skip(in, left)` bytes of input.
  template <typename Skip>
  std::string convert(std::string_view text, Skip skip) {
    std::string out;
    if (!valid()) return out;
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    out.resize(text.size() * 2 + 16);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
      std::size_t r = iconv(handle_, &in, &inLeft, &dst, &outLeft);
      if (r != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        std::size_t used = static_cast<std::size_t>(dst - out.data());
        out.resize(out.size() * 2);
        dst = out.data() + used;
        outLeft = out.size() - used;
        continue;
      }
      // EILSEQ or EINVAL (truncated sequence at the end).
      if (outLeft < 1) {
        std::size_t used = static_cast<std::size_t>(dst - out.data());
        out.resize(out.size() * 2);
        dst = out.data() + used;
        outLeft = out.size() - used;
      }
      *dst++ = '?';
      --outLeft;
      std::size_t n = skip(std::string_view(in, inLeft));
      in += n;
      inLeft -= n;
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out;
  }

  // The whole text converted, or nothing if any of it does not convert.
  std::optional<std::string> convertExactly(std::string_view text) {
    if (!valid()) return std::nullopt;
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::string out(text.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    if (iconv(handle_, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
      return std::nullopt;
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out;
  }

 private:
  iconv_t handle_;
};

Converter& decoder() {
  thread_local Converter c("UTF-8", "GB18030");
  return c;
}
Converter& encoder() {
  thread_local Converter c("GBK", "UTF-8");
  return c;
}

// The code points of every two-byte sequence (lead 0x81-0xFE, trail
// 0x40-0xFE but 0x7F), read once through the same decoder (a few
// milliseconds, at the first text that needs it); 0 where it has none. Messages are mostly such pairs and ASCII, and a
// lookup costs a fraction of going through iconv.
constexpr int kTrails = 0xFE - 0x40 + 1;

class PairTable {
 public:
  PairTable() : codes_(static_cast<std::size_t>(0xFE - 0x81 + 1) * kTrails, 0) {
    Converter converter("UTF-8", "GB18030");
    if (!converter.valid()) return;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const auto utf8 = converter.convertExactly(std::string_view(pair, 2));
        char32_t cp = 0;
        if (utf8 && !utf8->empty() && decodeUtf8(*utf8, 0, cp) == utf8->size() && cp <= 0xFFFF)
          codes_[index(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))] =
              static_cast<char16_t>(cp);
      }
    }
  }
  // 0 for a pair outside the table or without a code point of its own.
  char32_t code(unsigned char lead, unsigned char trail) const {
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE || trail == 0x7F) return 0;
    return codes_[index(lead, trail)];
  }

 private:
  static std::size_t index(unsigned char lead, unsigned char trail) {
    return static_cast<std::size_t>(lead - 0x81) * kTrails + (trail - 0x40);
  }
  std::vector<char16_t> codes_;  // all in the first plane: half the room of char32_t
};

const PairTable& pairTable() {
  static const PairTable table;
  return table;
}

// ASCII and table pairs only; nothing when anything else comes up (four-byte
// sequences, stray bytes), which iconv then reads.
std::optional<std::string> decodePairs(std::string_view gbk) {
  const PairTable& table = pairTable();
  // A byte gives at most one byte, a pair at most three (the first plane).
  std::string out(gbk.size() * 3 / 2 + 1, '\0');
  char* at = out.data();
  for (std::size_t i = 0; i < gbk.size();) {
    const auto byte = static_cast<unsigned char>(gbk[i]);
    if (byte < 0x80) {
      *at++ = static_cast<char>(byte);
      ++i;
      continue;
    }
    if (i + 1 == gbk.size()) return std::nullopt;
    const char32_t cp = table.code(byte, static_cast<unsigned char>(gbk[i + 1]));
    if (cp == 0) return std::nullopt;
    if (cp < 0x80) {
      *at++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *at++ = static_cast<char>(0xC0 | (cp >> 6));
      *at++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *at++ = static_cast<char>(0xE0 | (cp >> 12));
      *at++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *at++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    i += 2;
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

bool isAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

std::size_t decodeUtf8(std::string_view s, std::size_t pos, char32_t& cp) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(pos);
  std::size_t need = 0;
  char32_t value = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    value = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    value = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    value = b0 & 0x07;
  } else {
    cp = 0xFFFD;
    return 1;
  }
  if (pos + need >= s.size()) {
    cp = 0xFFFD;
    return 1;
  }
  for (std::size_t i = 1; i <= need; ++i) {
    unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) {
      cp = 0xFFFD;
      return 1;
    }
    value = (value << 6) | (b & 0x3F);
  }
  // Reject overlong forms, surrogates and values past U+10FFFF.
  if ((need == 2 && value < 0x800) || (need == 3 && (value < 0x10000 || value > 0x10FFFF)) ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    cp = 0xFFFD;
    return 1;
  }
  cp = value;
  return need + 1;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string gbkToUtf8(std::string_view gbk) {
  if (isAscii(gbk)) return std::string(gbk);
  if (auto quick = decodePairs(gbk)) return std::move(*quick);
  // A lead byte with a bad trail: skip only the lead, the trail may start
  // the next character.
  return decoder().convert(gbk, [](std::string_view) { return std::size_t{1}; });
}

std::string utf8ToGbk(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  return encoder().convert(utf8, [](std::string_view rest) {
    char32_t cp = 0;
    return decodeUtf8(rest, 0, cp);
  });
}

bool hasGbkForm(char32_t cp) {
  if (cp < 0x80) return true;
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  std::string one;
  appendUtf8(one, cp);
  std::string gbk = utf8ToGbk(one);
  return gbk != "?";
}

std::size_t gbkLength(std::string_view utf8) { return utf8ToGbk(utf8).size(); }

std::string_view firstCharacters(std::string_view utf8, std::size_t count) {
  std::size_t i = 0;
  for (; i < utf8.size() && count > 0; --count) {
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
      i += 2;
      continue;
    }
    char32_t cp = 0;
    i += decodeUtf8(utf8, i, cp);
  }
  return utf8.substr(0, i);
}

std::vector<std::string_view> splitCharacters(std::string_view utf8) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < utf8.size();) {
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
      out.push_back(utf8.substr(i, 2));
      i += 2;
      continue;
    }
    char32_t cp = 0;
    std::size_t len = decodeUtf8(utf8, i, cp);
    out.push_back(utf8.substr(i, len));
    i += len;
  }
  return out;
}

namespace {
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find("\r\n", start);
    if (at == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, at - start));
    start = at + 2;
  }
}
}  // namespace

std::string lineAt(std::string_view text, int n) {
  if (n < 1) return {};
  auto lines = splitLines(text);
  if (static_cast<std::size_t>(n) > lines.size()) return {};
  return std::string(lines[static_cast<std::size_t>(n - 1)]);
}

int lineContaining(std::string_view text, std::string_view word) {
  std::string lowerWord = asciiLower(word);
  auto lines = splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (asciiLower(lines[i]).find(lowerWord) != std::string::npos) return static_cast<int>(i + 1);
  }
  return 0;
}

int lineCount(std::string_view text) {
  int n = 1;
  for (char c : text)
    if (c == '\n') ++n;
  return n;
}

long long leadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    int digit = text[i] - '0';
    if (value > (LLONG_MAX - digit) / 10) return negative ? LLONG_MIN : LLONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

long long saturatingAdd(long long a, long long b) {
  long long sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? LLONG_MAX : LLONG_MIN;
}

bool isDecimalDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<long long> decimalNumber(std::string_view text) {
  if (!isDecimalDigits(text)) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string urlEncodeComponent(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size() * 3);
  for (char c : utf8) {
    auto b = static_cast<unsigned char>(c);
    bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                      b == '.' || b == '_' || b == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0x0F]);
    }
  }
  return out;
}

}  // namespace qinglan
