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

#include "updater/failure_texts.h"
#include "updater/release_signature.h"

namespace qinglan::updater {
namespace fs = std::filesystem;
namespace {

constexpr long kConnectSeconds = 10;
// A transfer slower than one byte a second for this long has stalled.
constexpr long kStallSeconds = 30;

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
    return {lowerHex(md5.data(), md5Length), lowerHex(sha.data(), shaLength), size_};
  }

 private:
  struct Free {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
  };
  std::unique_ptr<EVP_MD_CTX, Free> md5_, sha_;
  std::uint64_t size_ = 0;
  bool ok_ = false;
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

std::string systemError(int error) { return systemErrorText(error); }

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
    return "下载中断：" + transferErrorText(code);
  }
  return {};
}

}  // namespace

FileDigests fileDigests(const fs::path& file) {
  const Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  return fd ? fileDigests(fd.get()) : FileDigests{};
}

FileDigests fileDigests(int fd) {
  Digests digests;
  std::array<char, 64 * 1024> buffer;
  for (off_t offset = 0;;) {
    const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    if (got == 0) break;
    digests.add(buffer.data(), static_cast<std::size_t>(got));
    offset += got;
  }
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
  std::error_code notThere;
  if (!fs::is_directory(folder, notThere) || ::access(folder.c_str(), W_OK) != 0) return Owner::ReadOnlyFolder;
  return Owner::Player;
}

std::optional<StagedClient> stageRelease(const ClientRelease& release, const fs::path& client, const Progress& progress,
                                         const std::atomic<bool>& cancel, Outcome& outcome) {
  const fs::path folder = client.parent_path();
  std::string pattern = (folder / ("." + client.filename().string() + ".update-XXXXXX")).string();
  Fd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd) {
    outcome.error = "无法在 " + folder.string() + " 写入新的客户端：" + systemError(errno);
    return std::nullopt;
  }
  const fs::path staged = pattern;
  auto fail = [&](std::string why) -> std::optional<StagedClient> {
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
    return fail("下载不完整：收到 " + std::to_string(got.size) + " 字节，应为 " + std::to_string(release.size) +
                " 字节");
  if (got.sha256 != release.sha256 || got.md5 != release.md5)
    return fail("下载的文件校验失败：它不是服务端发布的客户端");

  // The old file's permissions, so the new program runs as the old one did.
  struct stat old {};
  const mode_t mode = ::stat(client.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0755;
  if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) return fail("无法写入新的客户端：" + systemError(errno));
  // The same file again, read-only: no descriptor that could write to the
  // program stays open, and the check below reads what is on the disk.
  Fd program(::open(("/proc/self/fd/" + std::to_string(fd.get())).c_str(), O_RDONLY | O_CLOEXEC));
  if (!program) return fail("无法读取下载的文件：" + systemError(errno));
  if (fd.reset() != 0) return fail("无法写入新的客户端：" + systemError(errno));
  if (!matches(fileDigests(program.get()), release)) return fail("下载的文件校验失败：它不是服务端发布的客户端");
  return StagedClient{staged, std::move(program)};
}

Outcome installStaged(const StagedClient& staged, const fs::path& client) {
  if (::rename(staged.path.c_str(), client.c_str()) != 0) {
    const int error = errno;
    std::error_code ignored;
    fs::remove(staged.path, ignored);
    return {"无法替换客户端：" + systemError(error)};
  }
  // The rename itself must reach the disk before the old file is gone for good.
  Fd folder(::open(client.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) ::fsync(folder.get());
  return {};
}

bool names(const fs::path& path, int fd) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

bool replaceSmallFile(const fs::path& file, const std::string& text) {
  std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".update-XXXXXX")).string();
  Fd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd) return false;
  const bool written = writeAll(fd.get(), text.data(), text.size()) && ::fchmod(fd.get(), 0644) == 0 &&
                       ::fsync(fd.get()) == 0 && fd.reset() == 0 && ::rename(pattern.c_str(), file.c_str()) == 0;
  if (!written) {
    std::error_code ignored;
    fs::remove(pattern, ignored);
  }
  return written;
}

}  // namespace qinglan::updater
