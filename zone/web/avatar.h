#pragma once
// A player's avatar: an ink-wash bust on rice paper, dressed by race and
// gender, its face, hair and robe drawn from the digest of the 道号, so every
// player has their own face and the same inputs always give the same
// picture. PNG bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qinglan::zone {

inline constexpr int kAvatarSize = 100;

struct AvatarSubject {
  std::string name;    // the 道号: the seed of the face
  int race = 0;        // 1 人族, 2 妖族, 3 魔族; 0 for a name no character holds
  std::string gender;  // "男", "女", or empty when unknown
};

// RGB, kAvatarSize × kAvatarSize × scale on a side.
std::vector<std::uint8_t> avatarPixels(const AvatarSubject& subject, int scale = 1);

// Empty only if the encoder fails.
std::string avatarPng(const AvatarSubject& subject, int scale = 1);

}  // namespace qinglan::zone
