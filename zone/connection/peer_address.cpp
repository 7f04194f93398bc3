#include "zone/connection/peer_address.h"

#include <arpa/inet.h>

#include <array>
#include <cstdio>
#include <optional>

namespace qinglan::zone {
namespace {

std::optional<std::array<unsigned char, 16>> parseIpv6(std::string_view ip) {
  std::array<unsigned char, 16> bytes{};
  std::string text(ip);
  if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1) return std::nullopt;
  return bytes;
}

// The two names of "this machine" that one client may use side by side.
bool isLocalhost(const std::string& ip) { return ip == "127.0.0.1" || ip == "::1"; }

}  // namespace

std::string plainAddress(std::string_view ip) {
  constexpr std::string_view kMapped = "::ffff:";
  if (ip.size() > kMapped.size() && ip.substr(0, kMapped.size()) == kMapped && ip.find('.') != std::string_view::npos)
    return std::string(ip.substr(kMapped.size()));
  return std::string(ip);
}

std::string addressGroup(std::string_view ip) {
  std::string plain = plainAddress(ip);
  auto v6 = plain.find(':') != std::string::npos ? parseIpv6(plain) : std::nullopt;
  if (!v6) return plain;
  char text[40];
  std::snprintf(text, sizeof text, "%x:%x:%x:%x::/64", ((*v6)[0] << 8) | (*v6)[1], ((*v6)[2] << 8) | (*v6)[3],
                ((*v6)[4] << 8) | (*v6)[5], ((*v6)[6] << 8) | (*v6)[7]);
  return text;
}

bool sameHost(std::string_view a, std::string_view b) {
  std::string pa = plainAddress(a);
  std::string pb = plainAddress(b);
  if (pa.empty() || pb.empty()) return false;
  return addressGroup(pa) == addressGroup(pb) || (isLocalhost(pa) && isLocalhost(pb));
}

}  // namespace qinglan::zone
