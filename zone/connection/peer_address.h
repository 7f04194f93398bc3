#pragma once
// Peer addresses as the limits see them. One machine often holds a whole
// IPv6 /64, so that counts as one address; an IPv4 address seen through an
// IPv6 socket is the IPv4 address.

#include <string>
#include <string_view>

namespace qinglan::zone {

// "::ffff:1.2.3.4" → "1.2.3.4"; anything else unchanged.
std::string plainAddress(std::string_view ip);

// The key that per-address limits count under: the plain IPv4 address, or
// the /64 prefix of an IPv6 address ("2001:db8:0:1::/64").
std::string addressGroup(std::string_view ip);

// The same address group, or 127.0.0.1 and ::1: one machine.
bool sameHost(std::string_view a, std::string_view b);

}  // namespace qinglan::zone
