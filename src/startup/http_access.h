#pragma once
// The two HTTP GET helpers the client reads the maker's web resources with.
// Each call is self-contained and may run on any thread. Every failure gives
// an empty result; callers decide what an empty result means.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace qinglan {

inline constexpr std::chrono::milliseconds kWebTimeout{30000};
inline constexpr std::chrono::milliseconds kWebTotalTime{60000};
inline constexpr std::size_t kWebPageBytes = std::size_t{1} << 20;       // pages, lists, avatars
inline constexpr std::size_t kWebCatalogueBytes = std::size_t{4} << 20;  // the item catalogue

// What one call may take, so that a hostile or trickling host can neither
// grow memory nor hold a thread. A body longer than maxBytes, or a transfer
// still running after `total` (redirects included), fails like any other
// failure. A caller that fetches more (a program file) passes more.
struct WebLimits {
  std::size_t maxBytes = kWebPageBytes;
  std::chrono::milliseconds total = kWebTotalTime;
  std::chrono::milliseconds idle = kWebTimeout;  // the connect, and each wait for data
};

// The body as text: status codes are not examined, redirects are followed.
// A body whose first 1024 bytes declare a charset in an HTML meta element is
// decoded from that charset to UTF-8; then the text ends at its first zero
// byte.
std::string webGet(const std::string& url, const WebLimits& limits = {});

// The body as bytes, zero bytes included. Plain-HTTP redirects are followed;
// a redirect to HTTPS is not: the redirect response's own body is returned.
std::string webGetSimple(const std::string& url, const WebLimits& limits = {});

// UTF-8 bytes kept from "!" to "~" except # % & +; every other byte as %XX.
std::string urlEncode(std::string_view text);

// The avatar picture's address for a 道号 on the web API host.
std::string avatarUrl(std::string_view webApiHost, std::string_view name);

// The body decoded from the charset its HTML meta element declares, or the
// body unchanged without such a declaration or with an unknown charset.
std::string decodeDeclaredCharset(std::string_view body);

}  // namespace qinglan
