#pragma once
// The two HTTP GET helpers the client reads the maker's web resources with.
// Each call is self-contained and may run on any thread. Every failure gives
// an empty result; callers decide what an empty result means.

#include <chrono>
#include <string>
#include <string_view>

namespace qinglan {

inline constexpr std::chrono::milliseconds kWebTimeout{30000};

// The body as text: status codes are not examined, redirects are followed.
// A body whose first 1024 bytes declare a charset in an HTML meta element is
// decoded from that charset to UTF-8; then the text ends at its first zero
// byte. `timeout` bounds the connect and every wait for data.
std::string webGet(const std::string& url, std::chrono::milliseconds timeout = kWebTimeout);

// The body as bytes, zero bytes included. Plain-HTTP redirects are followed;
// a redirect to HTTPS is not: the redirect response's own body is returned.
std::string webGetSimple(const std::string& url, std::chrono::milliseconds timeout = kWebTimeout);

// UTF-8 bytes kept from "!" to "~" except # % & +; every other byte as %XX.
std::string urlEncode(std::string_view text);

// The avatar picture's address for a 道号 on the web API host.
std::string avatarUrl(std::string_view webApiHost, std::string_view name);

// The body decoded from the charset its HTML meta element declares, or the
// body unchanged without such a declaration or with an unknown charset.
std::string decodeDeclaredCharset(std::string_view body);

}  // namespace qinglan
