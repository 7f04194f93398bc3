#include "updater/release_signature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

namespace qinglan::updater {
namespace {

constexpr std::string_view kHeader = "青岚录 客户端签名 1\n";
constexpr std::string_view kSignatureField = "签名 ";
constexpr std::size_t kSignatureSize = 64;

struct FreeKey {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeContext {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct FreeBio {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, FreeKey>;

Key readKey(std::string_view pem, bool isPrivate) {
  std::unique_ptr<BIO, FreeBio> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  Key key(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                    : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  if (key && EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
  return key;
}

bool isLowerHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<std::vector<unsigned char>> unhex(std::string_view text) {
  if (text.size() % 2 != 0 || !isLowerHex(text)) return std::nullopt;
  std::vector<unsigned char> bytes(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
  }
  return bytes;
}

std::optional<std::vector<std::uint64_t>> versionNumbers(std::string_view version) {
  std::vector<std::uint64_t> numbers;
  while (true) {
    const std::size_t dot = version.find('.');
    const std::string_view part = version.substr(0, dot);
    std::uint64_t number = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), number);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    numbers.push_back(number);
    if (dot == std::string_view::npos) return numbers;
    version.remove_prefix(dot + 1);
  }
}

// "name value\n" at the front of `text`; the value, and `text` moves past the line.
std::optional<std::string_view> takeField(std::string_view& text, std::string_view name) {
  if (text.substr(0, name.size()) != name || text.size() <= name.size() || text[name.size()] != ' ')
    return std::nullopt;
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view value = text.substr(name.size() + 1, end - name.size() - 1);
  text.remove_prefix(end + 1);
  return value;
}

std::string statement(const SignedBuild& build) {
  return std::string(kHeader) + "版本 " + build.version + "\n大小 " + std::to_string(build.size) + "\nSHA256 " +
         build.sha256 + "\n";
}

}  // namespace

std::string lowerHex(const unsigned char* bytes, std::size_t length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < length; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

std::optional<std::string> signBuild(const SignedBuild& build, std::string_view privateKeyPem) {
  const Key key = readKey(privateKeyPem, true);
  std::unique_ptr<EVP_MD_CTX, FreeContext> context(EVP_MD_CTX_new());
  if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return std::nullopt;
  const std::string text = statement(build);
  unsigned char signature[kSignatureSize];
  std::size_t length = sizeof signature;
  if (EVP_DigestSign(context.get(), signature, &length, reinterpret_cast<const unsigned char*>(text.data()),
                     text.size()) != 1)
    return std::nullopt;
  return text + std::string(kSignatureField) + lowerHex(signature, length) + "\n";
}

std::optional<SignedBuild> verifiedBuild(std::string_view signatureText, std::string_view publicKeyPem) {
  const std::size_t signatureAt = signatureText.rfind("\n" + std::string(kSignatureField));
  if (signatureText.substr(0, kHeader.size()) != kHeader || signatureAt == std::string_view::npos) return std::nullopt;
  const std::string_view signed_ = signatureText.substr(0, signatureAt + 1);
  std::string_view signatureLine = signatureText.substr(signatureAt + 1);
  const auto signatureHex = takeField(signatureLine, "签名");
  if (!signatureHex || !signatureLine.empty()) return std::nullopt;
  const auto signature = unhex(*signatureHex);
  if (!signature || signature->size() != kSignatureSize) return std::nullopt;

  const Key key = readKey(publicKeyPem, false);
  std::unique_ptr<EVP_MD_CTX, FreeContext> context(EVP_MD_CTX_new());
  if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestVerify(context.get(), signature->data(), signature->size(),
                       reinterpret_cast<const unsigned char*>(signed_.data()), signed_.size()) != 1)
    return std::nullopt;

  // Signed, so well formed unless the publisher's tool was broken; read strictly all the same.
  std::string_view fields = signed_.substr(kHeader.size());
  const auto version = takeField(fields, "版本");
  const auto size = takeField(fields, "大小");
  const auto sha256 = takeField(fields, "SHA256");
  if (!version || !size || !sha256 || !fields.empty() || !versionNumbers(*version) || sha256->size() != 64 ||
      !isLowerHex(*sha256))
    return std::nullopt;
  SignedBuild build{std::string(*version), 0, std::string(*sha256)};
  auto [end, ec] = std::from_chars(size->data(), size->data() + size->size(), build.size);
  if (ec != std::errc() || end != size->data() + size->size() || build.size == 0) return std::nullopt;
  return build;
}

int compareVersions(std::string_view a, std::string_view b) {
  const auto left = versionNumbers(a);
  const auto right = versionNumbers(b);
  if (!left || !right) return (left ? 1 : 0) - (right ? 1 : 0);
  const std::size_t length = std::max(left->size(), right->size());
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint64_t x = i < left->size() ? (*left)[i] : 0;
    const std::uint64_t y = i < right->size() ? (*right)[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace qinglan::updater
