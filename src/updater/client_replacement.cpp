#include "updater/client_replacement.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>

namespace qinglan::updater {
namespace fs = std::filesystem;
namespace {

constexpr long kConnectSeconds = 10;
// A transfer slower than one byte a second for this long has stalled.
constexpr long kStallSeconds = 30;

std::string hex(const unsigned char* bytes, unsigned length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < length; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// MD5 and SHA-256 of a stream of bytes, taken as it passes.
class Digests {
 public:
  Digests() : md5_(EVP_MD_CTX_new()), sha_(EVP_MD_CTX_new()) {
    ok_ = md5_ && sha_ && EVP_DigestInit_ex(md5_.get(), EVP_md5(), nullptr) == 1 &&
          EVP_DigestInit_ex(sha_.get(), EVP_sha256(), nullptr) == 1;
  }
  void add(const char* data, std::size_t size) {
    ok_ = ok_ && EVP_DigestUpdate(md5_.get(), data, size) == 1 && EVP_DigestUpdate(sha_.get(), data, size) == 1;
    size_ += size;
  }
  FileDigests finish() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> md5{}, sha{};
    unsigned md5Length = 0, shaLength = 0;
    if (!ok_ || EVP_DigestFinal_ex(md5_.get(), md5.data(), &md5Length) != 1 ||
        EVP_DigestFinal_ex(sha_.get(), sha.data(), &shaLength) != 1)
      return {};
    return {hex(md5.data(), md5Length), hex(sha.data(), shaLength), size_};
  }

 private:
  struct Free {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
  };
  std::unique_ptr<EVP_MD_CTX, Free> md5_, sha_;
  std::uint64_t size_ = 0;
  bool ok_ = false;
};

// A file descriptor closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int reset() {
    int result = 0;
    if (fd_ >= 0) result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

struct Transfer {
  int fd;
  const ClientRelease& release;
  const Progress& progress;
  const std::atomic<bool>& cancel;
  Digests digests;
  std::uint64_t received = 0;
  bool tooLarge = false;
  int writeErrno = 0;
};

std::size_t onData(char* data, std::size_t, std::size_t size, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  if (t.received + size > t.release.size) {
    t.tooLarge = true;
    return 0;
  }
  if (!writeAll(t.fd, data, size)) {
    t.writeErrno = errno;
    return 0;
  }
  t.digests.add(data, size);
  t.received += size;
  return size;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  if (t.progress) t.progress(t.received, t.release.size);
  return t.cancel.load() ? 1 : 0;
}

std::string systemError(int error) { return std::strerror(error); }

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string download(Transfer& t) {
  initCurlOnce();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return "无法开始下载";
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, t.release.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.release.size));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
  const CURLcode code = curl_easy_perform(h);
  if (t.cancel.load()) return "更新已取消";
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return "下载的文件比服务端发布的大";
  if (t.writeErrno != 0) return "无法写入下载的文件：" + systemError(t.writeErrno);
  if (code != CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_HTTP_RETURNED_ERROR) return "下载失败：服务端回答 " + std::to_string(status);
    return std::string("下载中断：") + curl_easy_strerror(code);
  }
  return {};
}

}  // namespace

FileDigests fileDigests(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  Digests digests;
  std::array<char, 64 * 1024> buffer;
  while (in) {
    in.read(buffer.data(), buffer.size());
    digests.add(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return {};
  return digests.finish();
}

bool matches(const FileDigests& file, const ClientRelease& release) {
  return file.size == release.size && file.sha256 == release.sha256 && file.md5 == release.md5;
}

Owner clientOwner(const fs::path& client, const fs::path& dpkgInfo) {
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(client, ec);
  std::ifstream listed(dpkgInfo / "qinglan.list");
  for (std::string line; std::getline(listed, line);) {
    if (line == client.string() || (!ec && line == real.string())) return Owner::PackageManager;
  }
  const fs::path folder = (ec ? client : real).parent_path();
  if (::access(folder.c_str(), W_OK) != 0) return Owner::ReadOnlyFolder;
  return Owner::Player;
}

std::optional<fs::path> stageRelease(const ClientRelease& release, const fs::path& client, const Progress& progress,
                                     const std::atomic<bool>& cancel, Outcome& outcome) {
  const fs::path folder = client.parent_path();
  std::string pattern = (folder / ("." + client.filename().string() + ".update-XXXXXX")).string();
  Fd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    outcome.error = "无法在 " + folder.string() + " 写入新的客户端：" + systemError(errno);
    return std::nullopt;
  }
  const fs::path staged = pattern;
  auto fail = [&](std::string why) -> std::optional<fs::path> {
    fd.reset();
    std::error_code ignored;
    fs::remove(staged, ignored);
    outcome.error = std::move(why);
    return std::nullopt;
  };

  Transfer transfer{fd.get(), release, progress, cancel, {}, 0, false, 0};
  if (std::string why = download(transfer); !why.empty()) return fail(std::move(why));
  if (progress) progress(transfer.received, release.size);
  const FileDigests got = transfer.digests.finish();
  if (got.size != release.size)
    return fail("下载不完整：收到 " + std::to_string(got.size) + " 字节，应为 " + std::to_string(release.size) + " 字节");
  if (got.sha256 != release.sha256 || got.md5 != release.md5)
    return fail("下载的文件校验失败：它不是服务端发布的客户端");

  // The old file's permissions, so the new program runs as the old one did.
  struct stat old{};
  const mode_t mode = ::stat(client.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0755;
  if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0)
    return fail("无法写入新的客户端：" + systemError(errno));
  if (fd.reset() != 0) return fail("无法写入新的客户端：" + systemError(errno));
  return staged;
}

Outcome installStaged(const fs::path& staged, const fs::path& client) {
  if (::rename(staged.c_str(), client.c_str()) != 0) {
    const int error = errno;
    std::error_code ignored;
    fs::remove(staged, ignored);
    return {"无法替换客户端：" + systemError(error)};
  }
  // The rename itself must reach the disk before the old file is gone for good.
  Fd folder(::open(client.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  return {};
}

}  // namespace qinglan::updater
