#pragma once
// What the player does with items: use, sell, open, comprehend, equip, take
// off, buy. Each checks its fields and the bag, changes the character only
// when it succeeds, and says what happened in the player's words.

#include <optional>
#include <string>
#include <string_view>

#include "protocol/random.h"
#include "zone/content/game_data.h"
#include "zone/rules/action_outcome.h"
#include "zone/rules/character.h"

namespace qinglan::zone {

// A quantity typed by the player: decimal digits only, 1 to the stack limit.
std::optional<long long> parseCount(std::string_view text, long long limit);

// 物品_使用出售 with its 类型: "使用", "出售", "打开" or "参悟". Comprehending
// takes one item at a time: it gives cultivation, or teaches a skill or
// technique into its free skill slot.
ActionOutcome useOrSell(Character& c, const GameData& data, std::string_view action, std::string_view slotText,
                        std::string_view countText, Random& random);

// 装备法宝: the treasure in the bag slot goes on; what was on goes into its place.
ActionOutcome equipTreasure(Character& c, const GameData& data, std::string_view slotText);
// 卸下法宝: "武器", "服饰" or "特殊" back into the bag.
ActionOutcome unequipTreasure(Character& c, const GameData& data, std::string_view slotName);

// 物品_购买: the answer text; `changed` when the purchase went through.
ActionOutcome buyItem(Character& c, const GameData& data, std::string_view idText, std::string_view countText);

}  // namespace qinglan::zone
