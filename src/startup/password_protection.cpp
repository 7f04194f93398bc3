#include "startup/password_protection.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace qinglan {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr const char* kKeyFileName = "password.key";

// Wiped when it goes out of scope.
struct Key {
  std::array<unsigned char, kKeySize> bytes{};
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool readFully(int fd, unsigned char* out, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::read(fd, out, size);
    if (n <= 0) return false;
    out += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool writeFully(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Only a regular file of this user, readable by nobody else, holding exactly
// one key, is trusted.
bool loadKey(const fs::path& file, Key& key) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0600 ||
      st.st_size != static_cast<off_t>(kKeySize)) {
    return false;
  }
  return readFully(fd.get(), key.bytes.data(), kKeySize);
}

// The key directory, made private to this user.
bool prepareDirectory(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  return (st.st_mode & 07777) == 0700 || ::chmod(dir.c_str(), 0700) == 0;
}

// Writes a new key beside its final name and links it into place, so that a
// reader never sees half a key and an existing file is never replaced.
bool createKey(const fs::path& dir, Key& key) {
  if (!prepareDirectory(dir)) return false;
  if (RAND_bytes(key.bytes.data(), static_cast<int>(kKeySize)) != 1) return false;
  std::string temp = (dir / ".password.key.XXXXXX").string();
  Fd fd(::mkstemp(temp.data()));
  if (fd.get() < 0) return false;
  bool written =
      ::fchmod(fd.get(), 0600) == 0 && writeFully(fd.get(), key.bytes.data(), kKeySize) && ::fsync(fd.get()) == 0;
  fs::path file = dir / kKeyFileName;
  bool linked = written && ::link(temp.c_str(), file.c_str()) == 0;
  bool taken = !linked && errno == EEXIST;
  ::unlink(temp.c_str());
  if (linked) return true;
  // Another copy of the client made the key first: use that one.
  return written && taken && loadKey(file, key);
}

bool keyFor(const fs::path& dir, bool create, Key& key) {
  fs::path file = dir / kKeyFileName;
  if (loadKey(file, key)) return true;
  struct stat st {};
  bool present = ::lstat(file.c_str(), &st) == 0;
  return create && !present && createKey(dir, key);
}

std::string base64Encode(const std::string& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  for (char c : text) {
    bool valid =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
    if (!valid) return std::nullopt;
  }
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

// The mark is bound to the ciphertext so a value cannot be passed off under
// another format.
const unsigned char* markBytes() { return reinterpret_cast<const unsigned char*>(kProtectedMark.data()); }

std::optional<std::string> seal(const Key& key, std::string_view plain) {
  std::string out(kNonceSize + plain.size() + kTagSize, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  if (RAND_bytes(bytes, static_cast<int>(kNonceSize)) != 1) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), bytes) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, markBytes(), static_cast<int>(kProtectedMark.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), bytes + kNonceSize, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), bytes + kNonceSize + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                          bytes + kNonceSize + plain.size()) != 1) {
    return std::nullopt;
  }
  return std::string(kProtectedMark) + base64Encode(out);
}

std::optional<std::string> unseal(const Key& key, std::string_view sealed) {
  if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  auto* bytes = reinterpret_cast<const unsigned char*>(sealed.data());
  std::size_t cipherSize = sealed.size() - kNonceSize - kTagSize;
  std::string plain(cipherSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  std::array<unsigned char, kTagSize> tag{};
  std::copy_n(bytes + kNonceSize + cipherSize, kTagSize, tag.begin());
  std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int finalLen = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), bytes) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &len, markBytes(), static_cast<int>(kProtectedMark.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out, &len, bytes + kNonceSize, static_cast<int>(cipherSize)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), out + len, &finalLen) != 1) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::nullopt;
  }
  return plain;
}

}  // namespace

fs::path defaultKeyDirectory() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return fs::path(config) / "qinglan";
  const char* home = std::getenv("HOME");
  if (!home || *home != '/') {
    const passwd* user = ::getpwuid(::geteuid());
    home = user && user->pw_dir ? user->pw_dir : "/";
  }
  return fs::path(home) / ".config" / "qinglan";
}

std::optional<std::string> protectPassword(std::string_view plain, const fs::path& keyDirectory) {
  Key key;
  if (!keyFor(keyDirectory, true, key)) return std::nullopt;
  return seal(key, plain);
}

std::optional<std::string> revealPassword(std::string_view stored, const fs::path& keyDirectory) {
  if (!stored.starts_with(kProtectedMark)) return std::string(stored);
  auto sealed = base64Decode(stored.substr(kProtectedMark.size()));
  if (!sealed) return std::nullopt;
  Key key;
  if (!keyFor(keyDirectory, false, key)) return std::nullopt;
  return unseal(key, *sealed);
}

}  // namespace qinglan
