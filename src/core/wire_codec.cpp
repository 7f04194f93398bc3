#include "core/wire_codec.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>

#include "core/text.h"
#include "core/timestamp_format.h"

namespace qinglan {
namespace {

// RC4 lives in OpenSSL's legacy provider; loading it replaces the implicit
// default provider, so both are loaded, once for the whole process.
const EVP_CIPHER* rc4Cipher() {
  static const EVP_CIPHER* cipher = [] {
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    return EVP_CIPHER_fetch(nullptr, "RC4", nullptr);
  }();
  return cipher;
}

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

bool md5Raw(std::string_view bytes, unsigned char (&out)[16]) {
  unsigned int len = 0;
  return EVP_Digest(bytes.data(), bytes.size(), out, &len, EVP_md5(), nullptr) == 1 && len == 16;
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
  const EVP_CIPHER* cipher = rc4Cipher();
  if (cipher == nullptr || data.empty()) return {};
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return {};
  if (EVP_EncryptInit_ex2(ctx.get(), cipher, nullptr, nullptr, nullptr) != 1) return {};
  if (EVP_CIPHER_CTX_set_key_length(ctx.get(), static_cast<int>(key.size())) != 1) return {};
  if (EVP_EncryptInit_ex2(ctx.get(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                          nullptr) != 1)
    return {};
  std::string out(data.size(), '\0');
  int written = 0;
  if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) != 1 ||
      written != static_cast<int>(data.size()))
    return {};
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
std::string cipherWithDailyKey(std::string_view data, const DateTime& date, std::string_view datePicture) {
  auto key = rc4KeyFor(dailyPassword(date, datePicture));
  return rc4(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()), data);
}
}  // namespace

std::string encryptBody(std::string_view utf8Text, const DateTime& date, std::string_view datePicture) {
  if (utf8Text.empty()) return {};
  return cipherWithDailyKey(utf8ToGbk(utf8Text), date, datePicture);
}

std::string decryptBody(std::string_view body, const DateTime& date, std::string_view datePicture) {
  if (body.empty()) return {};
  std::string plain = cipherWithDailyKey(body, date, datePicture);
  auto zero = plain.find('\0');
  if (zero != std::string::npos) plain.resize(zero);
  return gbkToUtf8(plain);
}

}  // namespace qinglan
