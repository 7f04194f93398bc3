#pragma once
// 百宝仙's forge: refining a treasure in the bag for stones by its level,
// with success, a fall of one level, a plain failure or the treasure's loss
// by the odds of rules.json; and repairing its durability for stones.

#include <string>
#include <string_view>

#include "protocol/random.h"
#include "zone/content/game_data.h"
#include "zone/rules/character.h"
#include "zone/rules/item_actions.h"

namespace qinglan::zone {

// The four outcomes of a refinement, as the client knows them.
inline constexpr std::string_view kRefineSucceeded = "强化成功。";
inline constexpr std::string_view kRefineFailed = "强化失败。";
inline constexpr std::string_view kRefineFell = "强化失败，强化等级减一。";
inline constexpr std::string_view kRefineDestroyed = "强化失败，法宝损毁消失。";

// The 杂项消息 kinds: an outcome plays the forge's light; a refusal or a
// repair is an ordinary notice.
inline constexpr std::string_view kRefineKind = "强化";
inline constexpr std::string_view kRefineRefusalKind = "精炼";
inline constexpr std::string_view kRepairKind = "修理";

// Refines the treasure in the bag slot ("1".."80"). The stones go whatever
// the outcome; `changed` once they have.
ActionOutcome refineTreasure(Character& c, const GameData& data, std::string_view slotText, Random& random);

// Restores the treasure's durability to its maximum for the missing points'
// price; the bag goes along with the answer.
ActionOutcome repairTreasure(Character& c, const GameData& data, std::string_view slotText);

// A battle wears each worn treasure that still holds durability; true when
// one lost some.
bool wearTreasures(Character& c, const GameData& data);

}  // namespace qinglan::zone
