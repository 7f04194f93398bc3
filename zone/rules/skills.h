#pragma once
// The player's build: the four masteries bought with insight (感悟), and
// the three learned skills trained with spirit stones or forgotten with a
// pill. Each checks every field (a client may lie), changes the character
// only when it succeeds and says what happened in the player's words.

#include <string>
#include <string_view>

#include "zone/content/game_data.h"
#include "zone/rules/character.h"
#include "zone/rules/item_actions.h"

namespace qinglan::zone {

// 专精_技能属性: the masteries, the insight left and the three skill slots.
std::string skillsMessage(const Character& c, const GameData& data);

// Pays the insight of the realm levels reached since it was last paid;
// true when anything changed.
bool payRealmInsight(Character& c, const GameData& data);

// 专精 with the attribute (体质, 武学, 道法 or 身法) and the points as typed.
ActionOutcome raiseMastery(Character& c, const GameData& data, std::string_view attribute, std::string_view countText);

// 技能_熟练_遗忘: "熟练" trains the slot (技能一, 技能二 or 技能三) by the
// points in valueText for stones; "遗忘" empties it for one forgetting pill.
ActionOutcome trainOrForget(Character& c, const GameData& data, std::string_view action, std::string_view slotName,
                            std::string_view valueText);

// What a cultivation round of tickSeconds (already counted online) adds:
// the realm's insight, a point for each stretch of cultivation, and
// contribution to a sect member.
void socialTick(Character& c, const GameData& data, int tickSeconds);

}  // namespace qinglan::zone
