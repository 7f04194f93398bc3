#pragma once
// A player's avatar: a symmetric pattern drawn from the digest of the name,
// so the same name always gives the same picture. PNG bytes.

#include <string>
#include <string_view>

namespace qinglan::zone {

inline constexpr int kAvatarSize = 100;

// Empty only if the encoder fails.
std::string avatarPng(std::string_view name);

}  // namespace qinglan::zone
