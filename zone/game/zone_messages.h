#pragma once
// The messages the zone sends: {"类型":…,"数据":…} with every value a string,
// in the shapes the client reads.

#include <string>
#include <string_view>

#include "zone/content/game_data.h"
#include "zone/rules/battle.h"
#include "zone/rules/character.h"

namespace qinglan::zone {

// 数据 as plain text: 连接, 注册, 登录, 下线, 新建角色, 渡劫, 物品_购买, 信息框.
std::string textMessage(std::string_view type, std::string_view text);

// 基础三属性: 道号, 健康, 血量, 用户组, 邪心值, 种族, 宗门, 运势.
std::string baseAttributesMessage(const Character& c, const GameData& data);
// 人物属性: race, gender, realm, attributes and the three equipped slots.
std::string characterSheetMessage(const Character& c, const GameData& data);
// 队伍_取队友战力: a teammate's name, race, gender, level and attributes.
std::string teammateMessage(const Character& c, const GameData& data);
// 灵石_背包: the stones and all 80 bag slots.
std::string bagMessage(const Character& c);
// 挂机: what this tick brought.
std::string idleMessage(long long stones, long long cultivation);
// 杂项消息 of a kind; a battle adds its 战斗过程.
std::string miscMessage(std::string_view kind, std::string_view content, std::string_view transcript = {});

// The 渡劫 text for reaching a level.
std::string tribulationText(const Character& c, const GameData& data);

}  // namespace qinglan::zone
