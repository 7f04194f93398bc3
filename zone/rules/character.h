#pragma once
// A player's character as the zone keeps it: plain values, loaded from the
// store at sign-in and written back after every change.

#include <array>
#include <cstdint>
#include <string>

namespace qinglan::zone {

// One bag slot or equipment slot. id 0 is an empty slot.
struct ItemRecord {
  int id = 0;
  int kind = 0;
  long long count = 0;
  int level = 0;       // 强化
  int durability = 0;  // 耐久
  bool empty() const { return id == 0; }
  friend bool operator==(const ItemRecord&, const ItemRecord&) = default;
};

inline constexpr int kBagSlots = 80;
// Slot n of the protocol ("1".."80") is bag[n - 1].
using Bag = std::array<ItemRecord, kBagSlots>;
// Weapon, robe, special, in that order (TreasureSlot).
using Equipment = std::array<ItemRecord, 3>;
// The learned skills of 技能一, 技能二, 技能三 (SkillSlot); count is the
// proficiency (熟练).
using Skills = std::array<ItemRecord, 3>;

struct Character {
  std::int64_t id = 0;
  std::int64_t accountId = 0;
  std::string name;
  std::string gender;
  int race = 1;
  int level = 0;
  long long cultivation = 0;
  long long stones = 0;
  long long health = 1;  // current 健康; the maximum comes from attributesOf
  std::string talent;
  int fortune = 0;
  long long onlineSeconds = 0;
  std::string sect = "空";
  std::string userGroup = "普通";
  int evil = 0;
  // 体质, 武学, 道法, 身法 raised with insight (感悟), and the insight
  // left; insightLevel is the realm level whose insight has been paid.
  std::array<long long, 4> masteries{};
  long long insight = 0;
  int insightLevel = 0;
  long long contribution = 0;  // 宗门贡献, lost on leaving the sect
  Equipment equipment{};
  Bag bag{};
  Skills skills{};
  // 道侣's name: kept by the partnerships, not by the character's row.
  std::string partner;
};

}  // namespace qinglan::zone
