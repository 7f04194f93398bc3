#pragma once
// The boss window's rules without widgets: the health bar from a BOSS血量
// message, and what 按钮_历练 and 按钮_攻占 do for a player's state.

#include <string>
#include <string_view>

namespace qinglan {

inline constexpr int kBossBarFullWidth = 890;  // 图片框_血槽
inline constexpr int kBossBarSliver = 5;       // a living boss never shows less

struct BossBar {
  std::string text;  // 标签_BOSS血量: 剩余/上限
  int width = 0;     // 分组框_血槽
};

// From the 数据 text of BOSS血量: 剩余 ÷ 上限 of the full width, truncated,
// and at least the sliver while the ratio is above 0.0000001. Both values
// are 64-bit whole numbers; an 上限 of 0 or below or either value not a
// number keeps the text but gives an empty bar, and the bar never grows
// past its picture.
BossBar bossBar(std::string_view dataText);

inline constexpr std::string_view kBusyTitle = "繁忙";
// "当前状态为 " + state + "，请空闲后再试。"
std::string busyText(std::string_view state);

enum class TrainAction {
  Nothing,        // a script check is pending
  Busy,           // the "繁忙" box
  ChallengeBoss,  // 挑战BOSS with the place
  EnterDungeon,   // 副本_置状态 with the place
};
TrainAction trainAction(bool scriptCheckPending, std::string_view activityState, std::string_view place);

enum class SeizeAction {
  Busy,       // the "繁忙" box
  Ask,        // "占领" question, then 宗门_宗门战
  Protected,  // "此地已有天道守护。"
};
SeizeAction seizeAction(std::string_view activityState, std::string_view place);

inline constexpr std::string_view kSeizeTitle = "占领";
inline constexpr std::string_view kSeizeQuestion = "您将发起或参与宗门战斗，是否继续？";
inline constexpr std::string_view kSeizeButtons = "确定&&取消";
inline constexpr std::string_view kProtectedText = "此地已有天道守护。";

}  // namespace qinglan
