#pragma once
// Sects: one per race. Joining, leaving (the contribution and the sect's
// technique go) and learning the sect's first technique for contribution,
// and the basic data the sect hall shows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zone/content/game_data.h"
#include "zone/rules/action_outcome.h"
#include "zone/rules/character.h"

namespace qinglan::zone {

inline constexpr std::string_view kNoSect = "空";
inline constexpr std::string_view kSectKind = "宗门";
inline constexpr std::string_view kJoined = "加入宗门成功！";
inline constexpr std::string_view kLeft = "退出宗门成功！";

bool inSect(const Character& c);

// 宗门_加入 with the sect's name as typed.
ActionOutcome joinSect(Character& c, const GameData& data, std::string_view name);
// 宗门_退出 with "退出".
ActionOutcome leaveSect(Character& c, const GameData& data, std::string_view word);
// 宗门_学习功法 with "学习": the sect's first technique into its slot.
ActionOutcome learnSectTechnique(Character& c, const GameData& data, std::string_view word);

// The sect that teaches the technique, if one does.
const SectRule* sectTeaching(const GameData& data, int techniqueId);
// Who may learn a sect's technique, in its hall or from a copy of its
// book: a member of that sect with the contribution it costs. The refusal,
// or nothing; then payTechnique takes the contribution.
std::optional<std::string> techniqueRefusal(const Character& c, const SectRule& sect, const ItemDef& technique);
void payTechnique(Character& c, const SectRule& sect);

// 宗门_基础数据: everything the hall shows; for a player without a sect
// only the name "空".
struct SectBasics {
  std::string name = std::string(kNoSect);
  std::string assets, reputation, technique, level, guardian, position, contribution, task;
  std::string territory = "无";  // the places the sect holds, "、" between them
};
SectBasics sectBasics(const Character& c, const SectRule& rule, const SectRow& row, const SocialRules& rules,
                      const std::vector<std::string>& territory);

}  // namespace qinglan::zone
