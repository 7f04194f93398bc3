#pragma once
// What the client keeps of the 基础三属性 record, and the game-screen header
// made from it. Below every window folder, because the game screen, the
// character windows, the sect and the world map all read it.

#include <string>
#include <string_view>

#include "protocol/json_document.h"

namespace qinglan {

// The last 基础三属性 data, kept whole: 道号, 健康, 血量, 用户组, 邪心值,
// 种族, 宗门, 运势, all read as text.
struct BaseAttributes {
  JsonDocument document;
  std::string text(std::string_view key) const { return document.text(key); }
};

// The values other windows consult; empty until the first 基础三属性.
struct PlayerStatus {
  std::string fortune;    // 运势
  std::string sect;       // 宗门, "空" without one
  std::string race;       // 种族
  std::string evil;       // 邪心值
  std::string userGroup;  // 用户组
};

// Takes a 基础三属性 data text: replaces the kept record and the five status
// values. Text that is not a JSON object changes nothing (false), so one
// broken message does not blank the header.
bool applyBaseAttributes(std::string_view dataText, BaseAttributes& attributes, PlayerStatus& status);
// The same from the data already parsed.
bool applyBaseAttributes(const JsonDocument& data, BaseAttributes& attributes, PlayerStatus& status);

inline constexpr int kHealthBarFullWidth = 233;

// trunc(233 × health ÷ maximum) in pixels. A maximum of 0 or below, or a
// value that is not a number, gives 0; the result is held within 0..233 so
// negative health or health above the maximum cannot draw outside the bar.
int healthBarWidth(std::string_view health, std::string_view maximum);

// Whether 按钮_高阶用户 is shown for this user group.
bool isPremiumGroup(std::string_view userGroup);

// Everything the game-screen header shows.
struct HeaderView {
  std::string name;        // 标签_头像_道号; also whose avatar to fetch
  std::string healthText;  // 标签_头像_血量: 健康/血量
  int barWidth = 0;        // 图片框_头像_血槽
  bool showPremium = false;
};
HeaderView headerView(const BaseAttributes& attributes);

}  // namespace qinglan
