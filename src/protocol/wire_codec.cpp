#include "protocol/wire_codec.h"

// The day's key schedule is prepared once and copied for every message
// (each starts at keystream position 0). OpenSSL's EVP interface copies a
// cipher context only through its provider, with allocations that cost more
// than deciphering a short message; its RC4 state is a plain structure in
// the low-level interface, deprecated but kept for exactly such uses.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <openssl/evp.h>
#include <openssl/rc4.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include "protocol/text.h"
#include "protocol/timestamp_format.h"

namespace qinglan {

namespace {

// MD5 lives in OpenSSL's default provider; the algorithm is fetched once:
// an implicit fetch per call costs more than hashing a short text.
const EVP_MD* md5Algorithm() {
  static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
  return fetched;
}

bool md5Raw(std::string_view bytes, unsigned char (&out)[16]) {
  const EVP_MD* md5 = md5Algorithm();
  unsigned int len = 0;
  return md5 != nullptr && EVP_Digest(bytes.data(), bytes.size(), out, &len, md5, nullptr) == 1 && len == 16;
}

std::string_view keyBytes(const std::array<unsigned char, 16>& key) {
  return {reinterpret_cast<const char*>(key.data()), key.size()};
}

}  // namespace

std::string md5Hex(std::string_view bytes) {
  unsigned char digest[16];
  if (!md5Raw(bytes, digest)) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(32, '0');
  for (int i = 0; i < 16; ++i) {
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 0x0F];
  }
  return out;
}

std::string rc4(std::string_view key, std::string_view data) {
  if (data.empty()) return {};
  RC4_KEY state;
  RC4_set_key(&state, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(key.data()));
  std::string out(data.size(), '\0');
  RC4(&state, data.size(), reinterpret_cast<const unsigned char*>(data.data()),
      reinterpret_cast<unsigned char*>(out.data()));
  return out;
}

std::string keyText(const DateTime& date, std::string_view datePicture) {
  return formatTimestamp(date, datePicture, std::nullopt, false);
}

std::string dailyPassword(const DateTime& date, std::string_view datePicture) {
  return md5Hex(keyText(date, datePicture));
}

std::array<unsigned char, 16> rc4KeyFor(std::string_view password) {
  std::array<unsigned char, 16> key{};
  unsigned char digest[16];
  if (md5Raw(password, digest)) {
    for (int i = 0; i < 5; ++i) key[static_cast<std::size_t>(i)] = digest[i];
  }
  return key;
}

namespace {

std::string cutAtZeroToUtf8(std::string plain) {
  if (const void* zero = std::memchr(plain.data(), '\0', plain.size()))
    plain.resize(static_cast<std::size_t>(static_cast<const char*>(zero) - plain.data()));
  return gbkToUtf8(plain);
}

}  // namespace

std::string encryptBody(std::string_view utf8Text, const DateTime& date, std::string_view datePicture) {
  if (utf8Text.empty()) return {};
  return rc4(keyBytes(rc4KeyFor(dailyPassword(date, datePicture))), utf8ToGbk(utf8Text));
}

std::string decryptBody(std::string_view body, const DateTime& date, std::string_view datePicture) {
  if (body.empty()) return {};
  return cutAtZeroToUtf8(rc4(keyBytes(rc4KeyFor(dailyPassword(date, datePicture))), body));
}

// The prepared key schedule of the last date seen. Each thread keeps its
// own copy of it, so that a message takes no lock: only a new date (or
// another codec) makes a thread look at the shared one.
class WireCodec::KeyCache {
 public:
  KeyCache() : id_(nextId_.fetch_add(1)) {}

  // `state` becomes a copy of the date's schedule, at keystream position 0.
  void prepare(RC4_KEY& state, const DateTime& date, std::string_view datePicture) {
    thread_local Prepared mine;
    if (mine.owner != id_ || !mine.date(date)) {
      std::lock_guard lock(mutex_);
      if (derivations_ == 0 || !shared_.date(date)) {
        const std::array<unsigned char, 16> key = rc4KeyFor(qinglan::dailyPassword(date, datePicture));
        RC4_set_key(&shared_.schedule, static_cast<int>(key.size()), key.data());
        shared_.year = date.year;
        shared_.month = date.month;
        shared_.day = date.day;
        ++derivations_;
      }
      mine = shared_;
      mine.owner = id_;
    }
    state = mine.schedule;
  }

  long derivations() const {
    std::lock_guard lock(mutex_);
    return derivations_;
  }

 private:
  struct Prepared {
    std::uint64_t owner = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    RC4_KEY schedule{};
    bool date(const DateTime& d) const { return d.day == day && d.month == month && d.year == year; }
  };

  static inline std::atomic<std::uint64_t> nextId_{1};
  const std::uint64_t id_;
  mutable std::mutex mutex_;
  Prepared shared_;
  long derivations_ = 0;
};

WireCodec::WireCodec(const Clock& clock, std::string datePicture)
    : clock_(clock), datePicture_(std::move(datePicture)), keys_(std::make_unique<KeyCache>()) {}
WireCodec::~WireCodec() = default;
WireCodec::WireCodec(WireCodec&&) noexcept = default;

void WireCodec::cipher(const char* in, char* out, std::size_t size) const {
  RC4_KEY state;
  keys_->prepare(state, clock_.now(), datePicture_);
  RC4(&state, size, reinterpret_cast<const unsigned char*>(in), reinterpret_cast<unsigned char*>(out));
}

std::string WireCodec::encryptBody(std::string_view utf8Text) const {
  if (utf8Text.empty()) return {};
  std::string bytes = utf8ToGbk(utf8Text);
  cipher(bytes.data(), bytes.data(), bytes.size());
  return bytes;
}

std::string WireCodec::decryptBody(std::string_view body) const {
  if (body.empty()) return {};
  // Deciphered into a buffer the thread keeps; only the UTF-8 text is new.
  thread_local std::string plain;
  plain.resize(body.size());
  cipher(body.data(), plain.data(), body.size());
  std::string_view gbk(plain);
  if (const std::size_t zero = gbk.find('\0'); zero != std::string_view::npos) gbk = gbk.substr(0, zero);
  std::string text = gbkToUtf8(gbk);
  if (plain.capacity() > kKeptBufferBytes) std::string().swap(plain);
  return text;
}

long WireCodec::keyDerivations() const { return keys_->derivations(); }

}  // namespace qinglan
