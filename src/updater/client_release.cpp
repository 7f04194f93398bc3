#include "updater/client_release.h"

#include <algorithm>
#include <charconv>

#include "protocol/json_document.h"

namespace qinglan::updater {
namespace {

bool isLowerHex(std::string_view text, std::size_t length) {
  return text.size() == length &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string origin(std::string_view url) {
  std::size_t schemeEnd = 0;
  if (startsWith(url, "http://"))
    schemeEnd = 7;
  else if (startsWith(url, "https://"))
    schemeEnd = 8;
  else
    return {};
  const std::size_t end = url.find_first_of("/?#", schemeEnd);
  if (end == schemeEnd) return {};
  return std::string(url.substr(0, end));
}

std::optional<ClientRelease> parseClientRelease(std::string_view utf8Body, std::string_view source,
                                                std::string& error) {
  JsonDocument page;
  if (!page.parse(utf8Body) || !page.isObject()) {
    error = "版本信息无法读取";
    return std::nullopt;
  }
  // 版本 is an object, or a text holding one; text() gives both as JSON.
  JsonDocument version;
  if (!version.parse(page.text("版本")) || !version.isObject("1024")) {
    error = "服务端没有发布客户端程序";
    return std::nullopt;
  }
  ClientRelease release;
  release.md5 = version.text("1024/MD5");
  release.sha256 = version.text("1024/SHA256");
  const std::string size = version.text("1024/大小");
  const std::string address = version.text("1024/地址");
  release.signature = version.text("1024/签名");
  if (release.md5.empty()) {
    error = "服务端没有发布客户端程序";
    return std::nullopt;
  }
  if (!isLowerHex(release.md5, 32) || !isLowerHex(release.sha256, 64)) {
    error = "服务端发布的校验值无效";
    return std::nullopt;
  }
  auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), release.size);
  if (size.empty() || ec != std::errc() || end != size.data() + size.size() || release.size == 0 ||
      release.size > kMaxClientSize) {
    error = "服务端发布的文件大小无效";
    return std::nullopt;
  }
  if (startsWith(address, "/") && !startsWith(address, "//")) {
    const std::string host = origin(source);
    if (!host.empty()) release.url = host + address;
  } else if (!origin(address).empty()) {
    release.url = address;
  }
  if (release.url.empty()) {
    error = "服务端发布的下载地址无效";
    return std::nullopt;
  }
  return release;
}

}  // namespace qinglan::updater
