#include "protocol/wire_codec.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "protocol/text.h"
#include "protocol/timestamp_format.h"

namespace qinglan {

// Outside the unnamed namespace: the codec's key cache holds one.
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

namespace {

// RC4 lives in OpenSSL's legacy provider; loading it replaces the implicit
// default provider, so both are loaded, once for the whole process. Both
// algorithms are fetched once too: an implicit fetch per call costs more
// than hashing a short text.
struct Algorithms {
  EVP_CIPHER* rc4 = nullptr;
  EVP_MD* md5 = nullptr;
};

const Algorithms& algorithms() {
  static const Algorithms fetched = [] {
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    return Algorithms{EVP_CIPHER_fetch(nullptr, "RC4", nullptr), EVP_MD_fetch(nullptr, "MD5", nullptr)};
  }();
  return fetched;
}

bool md5Raw(std::string_view bytes, unsigned char (&out)[16]) {
  const EVP_MD* md5 = algorithms().md5;
  unsigned int len = 0;
  return md5 != nullptr && EVP_Digest(bytes.data(), bytes.size(), out, &len, md5, nullptr) == 1 && len == 16;
}

// A context at keystream position 0 under the key.
CipherCtx rc4Context(std::string_view key) {
  const EVP_CIPHER* cipher = algorithms().rc4;
  if (cipher == nullptr) return nullptr;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_EncryptInit_ex2(ctx.get(), cipher, nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_set_key_length(ctx.get(), static_cast<int>(key.size())) != 1 ||
      EVP_EncryptInit_ex2(ctx.get(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                          nullptr) != 1)
    return nullptr;
  return ctx;
}

// RC4 of `size` bytes from in to out (which may be the same buffer).
bool rc4Run(EVP_CIPHER_CTX* ctx, const char* in, char* out, std::size_t size) {
  int written = 0;
  return EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out), &written,
                           reinterpret_cast<const unsigned char*>(in), static_cast<int>(size)) == 1 &&
         written == static_cast<int>(size);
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
  CipherCtx ctx = rc4Context(key);
  if (!ctx) return {};
  std::string out(data.size(), '\0');
  if (!rc4Run(ctx.get(), data.data(), out.data(), data.size())) return {};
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

// The prepared key of the last date seen. Readers copy the prepared context
// under the lock; a new date replaces it.
class WireCodec::KeyCache {
 public:
  // The scratch context becomes a copy of the date's prepared one.
  bool prepare(EVP_CIPHER_CTX* scratch, const DateTime& date, std::string_view datePicture) {
    std::lock_guard lock(mutex_);
    if (!prepared_ || date.day != day_ || date.month != month_ || date.year != year_) {
      prepared_ = rc4Context(keyBytes(rc4KeyFor(qinglan::dailyPassword(date, datePicture))));
      ++derivations_;
      if (!prepared_) return false;
      year_ = date.year;
      month_ = date.month;
      day_ = date.day;
    }
    return EVP_CIPHER_CTX_copy(scratch, prepared_.get()) == 1;
  }

  long derivations() const {
    std::lock_guard lock(mutex_);
    return derivations_;
  }

 private:
  mutable std::mutex mutex_;
  CipherCtx prepared_;
  int year_ = 0;
  int month_ = 0;
  int day_ = 0;
  long derivations_ = 0;
};

WireCodec::WireCodec(const Clock& clock, std::string datePicture)
    : clock_(clock), datePicture_(std::move(datePicture)), keys_(std::make_unique<KeyCache>()) {}
WireCodec::~WireCodec() = default;
WireCodec::WireCodec(WireCodec&&) noexcept = default;

bool WireCodec::cipherInPlace(std::string& bytes) const {
  // One context per thread, refilled from the prepared key for each message.
  thread_local CipherCtx scratch(EVP_CIPHER_CTX_new());
  return scratch && keys_->prepare(scratch.get(), clock_.now(), datePicture_) &&
         rc4Run(scratch.get(), bytes.data(), bytes.data(), bytes.size());
}

std::string WireCodec::encryptBody(std::string_view utf8Text) const {
  if (utf8Text.empty()) return {};
  std::string bytes = utf8ToGbk(utf8Text);
  if (!cipherInPlace(bytes)) return {};
  return bytes;
}

std::string WireCodec::decryptBody(std::string_view body) const {
  if (body.empty()) return {};
  std::string plain(body);
  if (!cipherInPlace(plain)) return {};
  return cutAtZeroToUtf8(std::move(plain));
}

long WireCodec::keyDerivations() const { return keys_->derivations(); }

}  // namespace qinglan
