#include "startup/http_access.h"

#include <curl/curl.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "protocol/text.h"

namespace qinglan {
namespace {

constexpr int kMaxRedirects = 10;
constexpr std::size_t kMetaWindow = 1024;

// Plain-HTTP redirects only, or HTTP and HTTPS alike.
enum class RedirectRule { PlainHttpOnly, Any };

struct EasyFree {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct ListFree {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && asciiLower(text.substr(0, prefix.size())) == prefix;
}

template <class Keep>
std::string percentEncode(std::string_view text, Keep keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (keep(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

// Bytes that cannot stand in a request line (non-ASCII, blanks, controls)
// go out percent-encoded.
std::string escapeForRequestLine(std::string_view url) {
  return percentEncode(url, [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

// One hop's received body and the bookkeeping for the wait-for-data limit:
// the limit counts from the connect and from the latest byte received.
struct Transfer {
  CURL* handle = nullptr;
  std::string body;
  std::size_t maxBytes = 0;
  std::chrono::milliseconds idle{};
  std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
  curl_off_t lastDown = 0;
  bool connected = false;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Past the cap the transfer ends as a write error.
  if (n > t->maxBytes - t->body.size()) return 0;
  t->body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  auto now = std::chrono::steady_clock::now();
  if (!t->connected) {
    curl_off_t connectTime = 0;
    if (curl_easy_getinfo(t->handle, CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK && connectTime > 0) {
      t->connected = true;
      t->lastActivity = now;
    }
    return 0;  // the connect has its own limit
  }
  if (downloaded != t->lastDown) {
    t->lastDown = downloaded;
    t->lastActivity = now;
    return 0;
  }
  return now - t->lastActivity > t->idle ? 1 : 0;
}

long milliseconds(std::chrono::steady_clock::duration d) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

std::optional<std::string> httpGet(const std::string& url, const std::vector<std::string>& headers, RedirectRule rule,
                                   const WebLimits& limits) {
  if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + limits.total;
  initCurlOnce();
  std::unique_ptr<CURL, EasyFree> handle(curl_easy_init());
  if (!handle) return std::nullopt;
  std::unique_ptr<curl_slist, ListFree> list;
  for (const auto& header : headers) {
    curl_slist* grown = curl_slist_append(list.get(), header.c_str());
    if (!grown) return std::nullopt;
    list.release();
    list.reset(grown);
  }

  CURL* h = handle.get();
  Transfer transfer;
  transfer.handle = h;
  transfer.maxBytes = limits.maxBytes;
  transfer.idle = limits.idle;
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // A body announced as too long is refused before it comes.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, list.get());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);

  // Redirects are followed here rather than by curl, so that the response of
  // a redirect that is not followed can be returned as it is.
  std::string current = escapeForRequestLine(url);
  for (int hop = 0; hop <= kMaxRedirects; ++hop) {
    // Each hop gets what is left of the whole transfer's time.
    const long left = milliseconds(deadline - std::chrono::steady_clock::now());
    if (left <= 0) return std::nullopt;
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, left);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(left, milliseconds(limits.idle)));
    transfer.body.clear();
    transfer.connected = false;
    transfer.lastDown = 0;
    transfer.lastActivity = std::chrono::steady_clock::now();
    curl_easy_setopt(h, CURLOPT_URL, current.c_str());
    if (curl_easy_perform(h) != CURLE_OK) return std::nullopt;
    long status = 0;
    char* location = nullptr;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
    if (status / 100 != 3 || location == nullptr) return std::move(transfer.body);
    if (rule == RedirectRule::PlainHttpOnly && !startsWithNoCase(location, "http://")) {
      return std::move(transfer.body);
    }
    current = escapeForRequestLine(location);
  }
  return std::nullopt;
}

std::optional<std::string> declaredCharset(std::string_view body) {
  std::string head = asciiLower(body.substr(0, kMetaWindow));
  for (std::size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 5)) {
    std::size_t end = head.find('>', meta);
    std::string_view element = std::string_view(head).substr(meta, end == std::string::npos ? end : end - meta);
    std::size_t at = element.find("charset");
    if (at == std::string_view::npos) continue;
    at += 7;
    while (at < element.size() && element[at] == ' ') ++at;
    if (at >= element.size() || element[at] != '=') continue;
    ++at;
    while (at < element.size() && (element[at] == ' ' || element[at] == '"' || element[at] == '\'')) ++at;
    std::string name;
    while (at < element.size()) {
      char c = element[at++];
      bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
      if (!allowed) break;
      name += c;
    }
    if (!name.empty()) return name;
  }
  return std::nullopt;
}

std::optional<std::string> iconvToUtf8(std::string_view body, const std::string& charset) {
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  std::string chunk(4096, '\0');
  char* in = const_cast<char*>(body.data());
  std::size_t inLeft = body.size();
  while (inLeft > 0) {
    char* outPtr = chunk.data();
    std::size_t outLeft = chunk.size();
    std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(chunk.data(), chunk.size() - outLeft);
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // An undecodable or cut-off sequence: one "?" and on past its first byte.
      out += '?';
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string decodeDeclaredCharset(std::string_view body) {
  auto charset = declaredCharset(body);
  if (!charset || *charset == "utf-8" || *charset == "utf8") return std::string(body);
  if (*charset == "gbk" || *charset == "gb2312" || *charset == "gb18030" || *charset == "x-gbk" ||
      *charset == "cp936") {
    return gbkToUtf8(body);
  }
  return iconvToUtf8(body, *charset).value_or(std::string(body));
}

std::string webGet(const std::string& url, const WebLimits& limits) {
  const std::vector<std::string> headers = {
      "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)",
      "Accept: text/html, application/xhtml+xml, */*",
      "Accept-Encoding: identity",
      "Accept-Language: zh-cn",
      "Cache-Control: no-cache",
  };
  auto body = httpGet(url, headers, RedirectRule::Any, limits);
  if (!body) return {};
  std::string text = decodeDeclaredCharset(*body);
  if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

std::string webGetSimple(const std::string& url, const WebLimits& limits) {
  const std::vector<std::string> headers = {
      "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)",
      "Accept: */*",
      "Referer: " + escapeForRequestLine(url),
      "Accept-Language: zh-cn",
  };
  return httpGet(url, headers, RedirectRule::PlainHttpOnly, limits).value_or(std::string());
}

std::string urlEncode(std::string_view text) {
  return percentEncode(text, [](unsigned char c) {
    return c >= 0x21 && c <= 0x7E && c != '#' && c != '%' && c != '&' && c != '+';
  });
}

std::string avatarUrl(std::string_view webApiHost, std::string_view name) {
  std::string url(webApiHost);
  url += "/index/api/touxiang?username=";
  url += name;
  return urlEncode(url);
}

}  // namespace qinglan
